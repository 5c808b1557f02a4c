#pragma once
// The splash screen: a loading bar filling over 5 s and three status lines while the catalog
// and the saved state load, then the menu scene in the background. When the shipped data does
// not load, it stays with a line naming the file (a headless run ends with status 1).
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

class SplashScript : public sp::Component {
  SP_COMPONENT(SplashScript)
 public:
  sp::Ref<sp::Text> timepassStrings{"timepassStrings"};
  std::string levelName;
  sp::Ref<sp::Slider> sld{"sld"};

  sp::Routine LoadGame(std::string sceneName);

  void onStart() override;
  void onUpdate() override;

  // The menu's background load, once asked for.
  const std::shared_ptr<sp::SceneLoad>& sceneLoad() const { return load_; }

 private:
  void stopOnLoadingFailure();
  std::shared_ptr<sp::SceneLoad> load_;
};

// A second splash: only animates "LOADING" with its dots, and loads nothing.
class NewSplash : public sp::Component {
  SP_COMPONENT(NewSplash)
 public:
  sp::Ref<sp::Text> timepassStrings{"timepassStrings"};

  sp::Routine LoadGame(std::string sceneName);
  void onStart() override;
};
