#include "services/x_promotion_icon.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "services/xpromo_picture.h"

namespace {
struct XPromotionIconStatics {
  sp::Ref<XPromotionIcon> instance;
};
sp::PerEngine<XPromotionIconStatics> xPromotionIconStatics;
}  // namespace

XPromotionIcon* XPromotionIcon::instance() {
  return xPromotionIconStatics->instance.get();
}

void XPromotionIcon::onCreate() {
  if (xPromotionIconStatics->instance) return;
  xPromotionIconStatics->instance = this;
  engine().dontDestroyOnLoad(object());
  engine().stateDump().offer("crossPromotionIcon", *this);
}

void XPromotionIcon::receiveRemoteCampaign(const std::string& currentCampaign,
                                           const std::string& campaignList) {
  currenticonCompaing = currentCampaign;
  jsonstringicon = campaignList;
  InitlizeXpromoIcon();
}

void XPromotionIcon::InitlizeXpromoIcon() {
  if (currenticonCompaing.empty() || jsonstringicon.empty()) return;
  auto list = xpromo::parseCampaigns(jsonstringicon, "xpromo_campaigns_icon");
  if (!list) return;
  myCampainIconList = std::move(*list);
  const XPromoCampaign* match = xpromo::findCampaign(myCampainIconList, currenticonCompaing);
  if (!match) {
    sp::log::info("Cross-promotion icon campaign not in the list: ", currenticonCompaing);
    return;
  }
  // A copy, so it stays valid when the list is replaced. With an unknown name, the previous
  // campaign remains chosen.
  mcurrent_iconcampaign = *match;
  campaignChosen_ = true;
  stopRoutine(picture_);
  picture_ = startRoutine(GetIconImage());
}

void XPromotionIcon::CallIconRoutine() {
  // The caller sets IconImage beforehand. If a campaign is chosen but its picture is not ready,
  // the download starts over, including its initial wait; if the picture is ready, it is shown at
  // once. With no campaign yet nothing happens, and the download started by a later campaign fills
  // the image.
  if (!isInitiliezedicon && campaignChosen_) {
    stopRoutine(picture_);
    picture_ = startRoutine(GetIconImage());
  } else if (isInitiliezedicon && IconImage) {
    ShowOnIconImage();
  }
}

sp::Routine XPromotionIcon::GetIconImage() {
  co_await sp::wait(kPictureDelay);
  auto req = sp::net::webGet(mcurrent_iconcampaign.promoImage_url);
  auto done = sp::net::untilDone(req);
  co_await done;
  std::string error;
  auto sprite = xpromo::spriteFromRequest(*req, error);
  if (!sprite) {
    // A failed picture leaves the icon hidden rather than showing it empty.
    sp::log::error("Cross-promotion icon picture ", mcurrent_iconcampaign.promoImage_url, ": ",
                   error);
    co_return;
  }
  iconSprite = sprite;
  // No menu may have lent an image by now; the stored sprite then waits for the next
  // CallIconRoutine.
  if (IconImage) ShowOnIconImage();
  isInitiliezedicon = true;
}

// Callers check IconImage first, as it is used here without a test. The sprite is set before the
// object is activated, so the icon does not appear without its picture.
void XPromotionIcon::ShowOnIconImage() {
  IconImage->sprite = iconSprite;
  IconImage->object().setActive(true);
}
