#pragma once
// The build list of the game: every scene, in build order, with its builder. Each scene's
// builder is the only place that knows its layout.
#include <functional>
#include <string>
#include <vector>

namespace sp {
class Engine;
class Scene;
class SceneObject;
}  // namespace sp

struct LevelTuning;

namespace scenes {

inline constexpr const char* kFirstScene = "Bootstrap";
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Gameplay";
inline constexpr const char* kArenaScene = "GamePlay_Pelmo_New 2";
// A headless demonstration of the packages (a car driving around a block).
inline constexpr const char* kPackagesDemoScene = "packages-demo";
// Every player model on one floor (the setting "showroom.view" picks the camera's view).
inline constexpr const char* kFormsShowroomScene = "forms-showroom";

void registerGameScenes(sp::Engine& engine);
// The build list's names in build order (what --help lists).
std::vector<std::string> gameSceneNames();

void buildFirstScene(sp::Scene& scene);
void buildSplashScene(sp::Scene& scene);
void buildMainMenuScene(sp::Scene& scene);
// The level scene; the city layout and the level tuning are files under the data folder, so
// the arena can build on the same pieces with a layout of its own.
struct GameplaySceneBuilder {
  std::string cityFile = "city/city.json";
  std::string levelsFile = "levels/levels.json";
  // Changes to the loaded tuning (the arena takes its enemy numbers from the catalog).
  std::function<void(LevelTuning&)> adjustLevel;
  // The arena plays without the level's missions.
  bool missions = true;
  // Without the missions (which bring their own), the level countdown's start in seconds; 0:
  // no countdown.
  float levelTime = 0.f;
  void operator()(sp::Scene& scene) const;
};
void buildArenaScene(sp::Scene& scene);
void buildPackagesDemoScene(sp::Scene& scene);
void buildFormsShowroomScene(sp::Scene& scene);

// Pieces of the first scene, one per subsystem, in the order the builder calls them.
void addRootObjects(sp::Scene& scene);     // game root, data handler, secondary records
void addServiceObjects(sp::Scene& scene);  // sound, consent, ads, analytics, review
void addGiftPopup(sp::Scene& scene);       // gift pop-up canvas
void addCrossPromotion(sp::Scene& scene);  // cross-promotion downloads
void addPermanentUi(sp::Scene& scene);     // title bar, stats, shop, loading screen
void addSettingsPanel(sp::SceneObject& permanentCanvas);  // the settings screen
// The consent screen (first scene and menu).
void addConsentPanel(sp::Scene& scene);
// Pieces of the menu scene.
void addMenuMessaging(sp::Scene& scene);  // pop-up message panels

}  // namespace scenes
