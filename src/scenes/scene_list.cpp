#include "scenes/scene_list.h"

#include "platform/core/engine.h"

namespace scenes {

namespace {
struct Entry {
  const char* name;
  void (*build)(sp::Scene&);
};
// Demo scenes come after the game's own, so the game's build indices stay fixed.
constexpr Entry kBuildList[] = {
    {kFirstScene, buildFirstScene},
    {kSplashScene, buildSplashScene},
    {kMainMenuScene, buildMainMenuScene},
    {kGameplayScene, buildGameplayScene},
    {kArenaScene, buildArenaScene},
    {kPackagesDemoScene, buildPackagesDemoScene},
    {kFormsShowroomScene, buildFormsShowroomScene},
};
}  // namespace

void registerGameScenes(sp::Engine& engine) {
  for (const Entry& e : kBuildList) engine.addToBuildList(e.name, e.build);
}

std::vector<std::string> gameSceneNames() {
  std::vector<std::string> out;
  for (const Entry& e : kBuildList) out.emplace_back(e.name);
  return out;
}

}  // namespace scenes
