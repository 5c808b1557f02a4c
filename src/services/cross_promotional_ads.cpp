/*
 * Whenever it is enabled, puts a random picture on its button and makes a click open the address
 * at the same index, so adSprites and adUrls must be kept in the same order.
 */
#include "services/cross_promotional_ads.h"

#include "services/xpromo_picture.h"

void CrossPromotionalAds::onCreate() {
  if (!button) button = getComponent<sp::Button>();
}

void CrossPromotionalAds::onEnabled() {
  if (adSprites.empty()) {
    sp::log::warn("CrossPromotionalAds on ", object().name(), " has no pictures");
    return;
  }
  index = engine().random().range(0, static_cast<int>(adSprites.size()));
  if (auto* img = button->getComponent<sp::Image>()) img->sprite = adSprites[index];
  // Drops the listener from an earlier enabling, so one click opens one address.
  button->removeAllListeners();
  button->onClick.add([this] { OpenAdUrl(); }, this);
}

void CrossPromotionalAds::OpenAdUrl() {
  if (index < 0 || index >= static_cast<int>(adUrls.size())) {
    sp::log::warn("CrossPromotionalAds on ", object().name(), " has no address for picture ",
                  index);
    return;
  }
  xpromo::openCampaignLink(adUrls[index]);
}
