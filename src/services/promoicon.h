#pragma once
// A menu's promotion icon: lends its image to XPromotionIcon and opens the icon campaign's store
// link when tapped.
#include "platform/core/engine.h"
#include "platform/ui/image.h"

class Promoicon : public sp::Component {
  SP_COMPONENT(Promoicon)
 public:
  sp::Ref<sp::Image> img{"img"};

  void onStart() override;
  void OnClickIcon();
};
