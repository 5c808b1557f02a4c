/*
 * Lends a menu's image to the shared icon object and opens its store link; without that object,
 * both do nothing.
 */
#include "services/promoicon.h"

#include "services/x_promotion_icon.h"
#include "services/xpromo_picture.h"

void Promoicon::onStart() {
  XPromotionIcon* icon = XPromotionIcon::instance();
  if (!icon) return;
  icon->IconImage = img;
  icon->CallIconRoutine();
}

void Promoicon::OnClickIcon() {
  if (XPromotionIcon* icon = XPromotionIcon::instance())
    xpromo::openCampaignLink(icon->mcurrent_iconcampaign.store_url);
}
