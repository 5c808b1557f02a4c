#include "scenes/scene_list.h"

#include "platform/core/engine.h"

namespace scenes {

void registerGameScenes(sp::Engine& engine) {
  engine.addToBuildList(kFirstScene, buildFirstScene);
  engine.addToBuildList(kSplashScene, buildSplashScene);
  engine.addToBuildList(kMainMenuScene, buildMainMenuScene);
  engine.addToBuildList(kGameplayScene, buildGameplayScene);
  engine.addToBuildList(kArenaScene, buildArenaScene);
  // Demo scenes come after the game's own, so the game's build indices stay fixed.
  engine.addToBuildList(kPackagesDemoScene, buildPackagesDemoScene);
  engine.addToBuildList(kFormsShowroomScene, buildFormsShowroomScene);
}

}  // namespace scenes
