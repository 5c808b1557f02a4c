#pragma once
// The real start up to "MainMenu" on a fresh persistent folder, with helpers to click the
// menu by object path and to reach its components.
#include "../scenes/launch_fixture.h"

#include <nlohmann/json.hpp>
#include "career/global_game_manager.h"
#include "menus/garage/garage_panel_handlers.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/main_ui_handler.h"
#include "menus/messaging/yelk_messaging_system.h"
#include "menus/turntables/yelk_selector_manager.h"
#include "platform/core/state_dump.h"
#include "platform/ui/ui_system.h"

namespace menutest {

inline constexpr const char* kGarage = "MainMenuPanel/GarageMenuCanvas/";
inline constexpr const char* kMain = "MainMenuPanel/GarageMenuCanvas/MainPanel/";
inline constexpr const char* kBar = "MainMenuPanel/GarageMenuCanvas/BottomBar/";
inline constexpr const char* kCarSide = "CharacterSelectPanel/CarSelectCanvas/";
inline constexpr const char* kRobotSide = "CharacterGuns/RobotSelectCanvas/";

class MenuTest : public sptest::LaunchTest {
 protected:
  // Prefs written before the start (a prepared preference file).
  std::function<void(sp::Prefs&)> prepare;

  void SetUp() override {
    LaunchTest::SetUp();
    launch();
    // Rewarded videos come from the stand-in: each is watched 1 s after it is asked for.
    engine->settings().set("ads.backend", "stand-in");
    if (prepare) prepare(engine->prefs());
    ASSERT_GT(runToMenu(), 0);
    engine->frame();  // the menu's start hooks
  }

  bool click(const std::string& path) { return sp::UiSystem::of(*engine).clickPath(path); }
  void frames(int n = 1) { engine->runFrames(n); }
  void seconds(double s) { engine->runFrames(static_cast<int>(s * 60.0 + 0.5)); }

  GlobalGameManager& root() { return GlobalGameManager::root(); }
  GameStateController& state() { return root().stateController(); }
  MainUIHandler& ui() { return *MainUIHandler::instance(); }
  MainMenuUIHandler& garage() { return *MainMenuUIHandler::instance(); }
  YelkSelectorManager& carTable() { return turntable(false); }
  YelkSelectorManager& robotTable() { return turntable(true); }
  YelkSelectorManager& turntable(bool robot) {
    for (auto* t : engine->findObjectsOfType<YelkSelectorManager>(true))
      if (t->isRobotSelection == robot) return *t;
    throw std::runtime_error("no turntable");
  }
  YELKUIPanel* messagePanel(const std::string& name) {
    return YelkMessagingSystem::Instance()->panelNamed(name);
  }
  std::string heading(const std::string& panel) {
    auto* p = messagePanel(panel);
    return p && p->headingText ? p->headingText->text() : "";
  }
  bool panelShowing(const std::string& panel) {
    auto* p = messagePanel(panel);
    return p && p->messageState == YELKMessageState::showing;
  }
  void setGarageCoins(int coins) { state().addToCoins(coins - state().getCurrentCoins()); }
  nlohmann::json menuDump() { return engine->stateDump().dump()["menu"]; }
};

}  // namespace menutest
