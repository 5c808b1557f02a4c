#pragma once
// A button showing one of a few designer-set promotion pictures, picked at random whenever it
// is shown, and opening the matching address.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

class CrossPromotionalAds : public sp::Component {
  SP_COMPONENT(CrossPromotionalAds)
 public:
  std::vector<std::shared_ptr<const sp::Sprite>> adSprites;
  std::vector<std::string> adUrls;
  int index = 0;
  sp::Ref<sp::Button> button{"button"};

  void onCreate() override;
  void onEnabled() override;
  void OpenAdUrl();
};
