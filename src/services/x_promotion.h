#pragma once
// The full-screen promotion panel shown once per run between a won level and its complete
// screen. The remote configuration hands it the campaign name and list (`currentCompaing`,
// `jsonstring`) and calls InitlizeXpromo; the campaign's picture is downloaded 3 s later. The
// panel hands over to the level-complete screen through `levelCompleteRequested`, which the
// level's UI manager listens to.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/net/web_request.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/remote_campaign_receiver.h"
#include "services/xpromo_campaign.h"

class XPromotion : public sp::Component, public RemoteCampaignReceiver {
  SP_COMPONENT(XPromotion)
 public:
  static constexpr double kPictureDelay = 3.0;
  static constexpr double kCloseLockedSeconds = 3.0;
  static constexpr double kCloseAfterSeconds = 4.0;

  static XPromotion* instance();
  // Set once the panel was shown in this run.
  static bool& isShownInSession();
  static sp::Event<>& levelCompleteRequested();

  std::string jsonstring;
  std::string currentCompaing;
  bool isInitiliezed = false;
  sp::Ref<sp::Text> Btntext{"Btntext"};
  XPromoCampaign mcurrent_campaign;
  std::vector<XPromoCampaign> myCampainList;
  sp::Ref<sp::SceneObject> PromoPanel{"PromoPanel"};
  sp::Ref<sp::Image> image{"image"};
  bool isCrossEnabled = true;

  void onCreate() override;

  // From the remote configuration: the campaign name and list, then InitlizeXpromo.
  Kind campaignKind() const override { return Kind::Panel; }
  void receiveRemoteCampaign(const std::string& currentCampaign,
                             const std::string& campaignList) override;

  void InitlizeXpromo();
  void CallRoutine();
  void showPanel();
  void OnClickCross();
  void OnClickPanel();

  bool campaignChosen() const { return campaignChosen_; }

 private:
  sp::Routine GetPromoImage();
  sp::Routine PanelTimer();

  bool campaignChosen_ = false;
  sp::RoutineHandle picture_;
  sp::RoutineHandle timer_;
};
