#pragma once
// The pieces of the menu scene, built in this order: the stage (camera, light, plates and
// models), the main canvas with its screen controller, the garage menu, the character screens,
// the mode, level, thumbnail, arena and bike screens, and the overlays.
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

class MainUIHandler;
class MainMenuUIHandler;
class YelkSelectorManager;
namespace sp {
class DailyRewards;
}

namespace scenes::menu_scene {

// On the garage menu's root: when it shows again, the screens opened over it close.
class ScreensOverMenu : public sp::Component {
  SP_COMPONENT(ScreensOverMenu)
 public:
  std::vector<sp::Ref<sp::SceneObject>> screens;
  void onEnabled() override {
    for (auto& s : screens)
      if (s) s->setActive(false);
  }
};

// Where the 3D content stands, in front of the menu camera (which looks along -x).
struct Stage {
  sp::Camera* camera = nullptr;
  sp::SceneObject* plates = nullptr;  // shown with the garage menu
  sp::SceneObject* plate = nullptr;
  sp::SceneObject* carPlate = nullptr;
  sp::SceneObject* robotPlate = nullptr;
  sp::SceneObject* bikeStand = nullptr;
  sp::SceneObject* unlockStand = nullptr;
  std::vector<sp::SceneObject*> allCars, allRobots, allCarsUI, allRobotsUI;
  std::vector<sp::SceneObject*> unlockCars;
};

struct Menu {
  Stage stage;
  MainUIHandler* ui = nullptr;
  MainMenuUIHandler* garage = nullptr;
  sp::SceneObject* canvas = nullptr;         // "MenuCanvas"
  sp::SceneObject* mainMenuPanel = nullptr;  // the garage menu's root
  sp::SceneObject* loadingPanel = nullptr;
  YelkSelectorManager* carTurntable = nullptr;
  YelkSelectorManager* robotTurntable = nullptr;
  sp::DailyRewards* dailyRewards = nullptr;
  int cars = 0, robots = 0;
};

// The menu's button colours.
inline const sp::Vec4 kBlue{0.15f, 0.4f, 0.85f, 1.f};
inline const sp::Vec4 kRed{0.8f, 0.2f, 0.2f, 1.f};
inline const sp::Vec4 kGreen{0.2f, 0.65f, 0.3f, 1.f};
inline const sp::Vec4 kGrey{0.3f, 0.32f, 0.4f, 1.f};
inline const sp::Vec4 kGold{0.9f, 0.65f, 0.1f, 1.f};
inline const sp::Vec4 kPurple{0.55f, 0.25f, 0.8f, 1.f};

inline const sp::Vec3 kPlateSpot{0.f, 0.f, -1.f};
// The turntables' points are their items' mesh centres: half a model's height up.
inline const sp::Vec3 kCarTurntableSpot{0.f, 1.f, -4.2f};
inline const sp::Vec3 kRobotTurntableSpot{0.f, 1.2f, 3.8f};

// Camera, lights, floor and the unlock pop-up's stand.
void addStage(sp::Scene& scene, Menu& menu);
// The garage menu's plates (under its root, so they show with it) and the bike stand.
void addPlates(sp::SceneObject& parent, Menu& menu);
sp::SceneObject& addBikeStand(sp::SceneObject& parent, Menu& menu);
void addMainCanvas(sp::Scene& scene, Menu& menu);
void addGarageMenu(sp::Scene& scene, Menu& menu);
void addCharacterScreens(sp::Scene& scene, Menu& menu);
void addSelectionScreens(sp::Scene& scene, Menu& menu);
void addBikeScreen(sp::Scene& scene, Menu& menu);
void addOverlays(sp::Scene& scene, Menu& menu);

// Builds one catalog car or robot look under `parent`, facing the camera.
void buildCarLook(sp::SceneObject& parent, int carIndex);
void buildRobotLook(sp::SceneObject& parent, int robotIndex);

}  // namespace scenes::menu_scene
