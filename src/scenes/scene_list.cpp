#include "scenes/scene_list.h"

#include "scenes/shipped_files.h"

#include "platform/core/engine.h"

namespace scenes {

namespace {
struct Entry {
  const char* name;
  sp::SceneBuilder build;
};
// Demo scenes come after the game's own, so the game's build indices stay fixed.
const Entry* buildList(size_t& count) {
  // Static, so the returned pointer stays valid after the call. An entry's position is its build
  // index: Splash, second in the table, is 1.
  static const Entry list[] = {
      {kFirstScene, buildFirstScene},
      {kSplashScene, buildSplashScene},
      {kMainMenuScene, buildMainMenuScene},
      {kGameplayScene, GameplaySceneBuilder{}},
      {kArenaScene, buildArenaScene},
      {kPackagesDemoScene, buildPackagesDemoScene},
      {kFormsShowroomScene, buildFormsShowroomScene},
  };
  count = std::size(list);
  return list;
}
}  // namespace

void registerGameScenes(sp::Engine& engine) {
  size_t n = 0;
  const Entry* list = buildList(n);
  for (size_t i = 0; i < n; ++i) engine.addToBuildList(list[i].name, list[i].build);
  registerShippedFileChecks();
}

std::vector<std::string> gameSceneNames() {
  size_t n = 0;
  const Entry* list = buildList(n);
  std::vector<std::string> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(list[i].name);
  return out;
}

}  // namespace scenes
