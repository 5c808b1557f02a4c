#pragma once
// The promotion icon of the menus. The remote configuration hands it the icon campaign name and
// list (`currenticonCompaing`, `jsonstringicon`) and calls InitlizeXpromoIcon; a Promoicon in a
// menu registers its image as `IconImage`, which shows the downloaded picture.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "services/remote_campaign_receiver.h"
#include "services/xpromo_campaign.h"

class XPromotionIcon : public sp::Component, public RemoteCampaignReceiver {
  SP_COMPONENT(XPromotionIcon)
 public:
  static constexpr double kPictureDelay = 0.1;

  static XPromotionIcon* instance();

  std::string jsonstringicon;
  std::string currenticonCompaing;
  bool isInitiliezedicon = false;
  XPromoCampaign mcurrent_iconcampaign;
  std::vector<XPromoCampaign> myCampainIconList;
  std::shared_ptr<const sp::Sprite> iconSprite;
  sp::Ref<sp::Image> IconImage{"IconImage"};

  void onCreate() override;

  // From the remote configuration: the icon campaign name and list, then InitlizeXpromoIcon.
  Kind campaignKind() const override { return Kind::Icon; }
  void receiveRemoteCampaign(const std::string& currentCampaign,
                             const std::string& campaignList) override;

  void InitlizeXpromoIcon();
  void CallIconRoutine();

  bool campaignChosen() const { return campaignChosen_; }

 private:
  sp::Routine GetIconImage();
  void ShowOnIconImage();

  bool campaignChosen_ = false;
  sp::RoutineHandle picture_;
};
