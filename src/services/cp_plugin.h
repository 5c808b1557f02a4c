#pragma once
// The ad button that shows the downloaded cross-promotion pictures, one at a time, in sequence
// ("adImageLoadSequence") or at random, and opens the promoted app's store page. The first one
// is the instance; a later one removes its object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/texture.h"
#include "platform/ui/image.h"

class UpdateManager;

class CPPlugin : public sp::Component {
  SP_COMPONENT(CPPlugin)
 public:
  static constexpr const char* kSequenceKey = "adImageLoadSequence";

  static CPPlugin* instance();

  sp::Ref<sp::SceneObject> adButton{"adButton"};
  sp::Ref<sp::RawImage> adImage{"adImage"};
  std::vector<std::string> imageNames;
  int currentIndex = 0;
  bool isReady = false;

  void onCreate() override;
  void onEnabled() override;

  void InitializeImages();
  void ShowAdButton();
  void HideAdButton();
  void OpenURL();

  // The package identifier a picture's file name names, or "" when it is not one.
  static std::string packageIdentifierOf(const std::string& fileName);

 private:
  UpdateManager* updateManager_ = nullptr;
};
