#include "services/x_promotion.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "services/xpromo_picture.h"

namespace {
struct XPromotionStatics {
  sp::Ref<XPromotion> instance;
  bool isShownInSession = false;
  sp::Event<> levelCompleteRequested;
};
sp::PerEngine<XPromotionStatics> xPromotionStatics;
}  // namespace

XPromotion* XPromotion::instance() {
  return xPromotionStatics->instance.get();
}

bool& XPromotion::isShownInSession() {
  return xPromotionStatics->isShownInSession;
}

sp::Event<>& XPromotion::levelCompleteRequested() {
  return xPromotionStatics->levelCompleteRequested;
}

void XPromotion::onCreate() {
  if (xPromotionStatics->instance) return;
  xPromotionStatics->instance = this;
  engine().dontDestroyOnLoad(object());
  engine().stateDump().offer("crossPromotionPanel", *this);
}

void XPromotion::receiveRemoteCampaign(const std::string& currentCampaign,
                                       const std::string& campaignList) {
  currentCompaing = currentCampaign;
  jsonstring = campaignList;
  InitlizeXpromo();
}

void XPromotion::InitlizeXpromo() {
  if (currentCompaing.empty() || jsonstring.empty()) return;
  auto list = xpromo::parseCampaigns(jsonstring, "xpromo_campaigns");
  if (!list) return;
  myCampainList = std::move(*list);
  const XPromoCampaign* match = xpromo::findCampaign(myCampainList, currentCompaing);
  if (!match) {
    sp::log::info("Cross-promotion campaign not in the list: ", currentCompaing);
    return;
  }
  // Copied, because the match points into myCampainList, which the next call replaces. A name that
  // is not found leaves the earlier choice in place.
  mcurrent_campaign = *match;
  campaignChosen_ = true;
  if (Btntext) Btntext->setText(mcurrent_campaign.buttonText);
  // Stopping the earlier routine keeps it from setting an outdated picture after the new choice.
  stopRoutine(picture_);
  picture_ = startRoutine(GetPromoImage());
}

void XPromotion::CallRoutine() {
  // Serves as a retry: it restarts the download when a campaign is chosen but no picture has
  // arrived yet.
  if (isInitiliezed || !campaignChosen_) return;
  stopRoutine(picture_);
  picture_ = startRoutine(GetPromoImage());
}

sp::Routine XPromotion::GetPromoImage() {
  co_await sp::wait(kPictureDelay);
  auto req = sp::net::webGet(mcurrent_campaign.promoImage_url);
  auto done = sp::net::untilDone(req);
  co_await done;
  std::string error;
  auto sprite = xpromo::spriteFromRequest(*req, error);
  if (!sprite) {
    sp::log::error("Cross-promotion picture ", mcurrent_campaign.promoImage_url, ": ", error);
    co_return;
  }
  image->sprite = sprite;
  // Set after the sprite, since showPanel takes this flag to mean that the picture is in place.
  isInitiliezed = true;
}

void XPromotion::showPanel() {
  if (!isInitiliezed || isShownInSession()) {
    OnClickCross();
    return;
  }
  PromoPanel->setActive(true);
  stopRoutine(timer_);
  timer_ = startRoutine(PanelTimer());
  isShownInSession() = true;
}

sp::Routine XPromotion::PanelTimer() {
  isCrossEnabled = false;
  // Closing is refused for the first 3 s and allowed from then on. Without a click the panel
  // closes itself 4 s later, 7 s after the timer began.
  co_await sp::wait(kCloseLockedSeconds);
  isCrossEnabled = true;
  co_await sp::wait(kCloseAfterSeconds);
  // The handle is cleared first because OnClickCross stops timer_, which would otherwise still
  // refer to this running routine.
  timer_ = {};
  OnClickCross();
}

void XPromotion::OnClickCross() {
  if (!isCrossEnabled) return;
  // A close by the player ends the timer, so the complete screen is asked for once.
  stopRoutine(timer_);
  levelCompleteRequested().raise();
  PromoPanel->setActive(false);
}

void XPromotion::OnClickPanel() {
  xpromo::openCampaignLink(mcurrent_campaign.store_url);
}
