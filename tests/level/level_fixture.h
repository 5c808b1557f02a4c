#pragma once
// The real "Gameplay" scene on a small city: a game root with a career of five levels, the
// sound manager, and the level's builder reading a city and a level file written by the test.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "career/front_end_seams.h"
#include "career/global_game_manager.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "forms/player_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/objective_manager.h"
#include "level/screens/ui_manager.h"
#include "platform/audio/procedural_clips.h"
#include "platform/io/files.h"
#include "scenes/scene_list.h"
#include "test_support.h"

namespace leveltest {

// Two by two blocks of 30 m, streets of 12 m: the city spans -42..42 on both axes.
inline const char* kSmallCity = R"({
  "name": "Test town", "roadWidth": 12, "sidewalkWidth": 3, "sidewalkHeight": 0.2,
  "columns": [30, 30], "rows": [30, 30],
  "blocks": [
    {"col": 0, "row": 0, "kind": "buildings",
     "buildings": [{"x": -21, "z": -21, "width": 20, "depth": 20, "height": 20}]},
    {"col": 1, "row": 0, "kind": "park", "trees": [{"x": 20, "z": -20}]},
    {"col": 0, "row": 1, "kind": "plaza"},
    {"col": 1, "row": 1, "kind": "buildings",
     "buildings": [{"x": 21, "z": 21, "width": 18, "depth": 18, "height": 12}]}
  ],
  "points": {
    "relocation": [[0, 0, -36], [36, 0, 0], [-36, 0, 0]],
    "playerSpawn": [[0, 0, 0]],
    "pickupSpawn": [[0, 0, 36]],
    "enemyPlacements": [[0, 0, 20], [20, 0, 0], [-20, 0, 0]]
  },
  "trafficLoops": [[[-36, 0, -36], [-36, 0, 36], [36, 0, 36], [36, 0, -36]]]
})";

// Placed robots far from the player unless a test says otherwise.
inline std::string levelsJson(const std::string& defaults = "") {
  return std::string(R"({"default": {"placedEnemies": [{"kind": "robot", "point": 0},
      {"kind": "robot", "point": 1}, {"kind": "robot", "point": 2}])") +
         (defaults.empty() ? "" : ", " + defaults) + "}}";
}

class LevelTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = nullptr;
    registered = false;
    cashSounds = 0;
  }

  // The root (persistent) with `levels` career levels, the first unlocked.
  void makeRoot(int levels = 5) {
    auto& o = engine->createObject("GlobalGameManager");
    root = &o.addComponent<GlobalGameManager>();
    root->unlockAllLevelsByDefault = false;
    root->globalData = std::make_shared<GlobalGameDataAsset>();
    auto details = std::make_shared<LevelDetails>();
    for (int i = 0; i < levels; ++i) details->levels.push_back({i, i > 0, false});
    root->levelDetails = details;
    setCashSoundPlayer([this] { ++cashSounds; }, root);
    auto& so = engine->createObject("SoundManager");
    auto src = [&](const char* n) { return &so.createChild(n).addComponent<sp::AudioSource>(); };
    sounds = &so.addComponent<SoundManager>();
    sounds->bgAmbientCity = src("City");
    sounds->bgMission = src("Mission");
    sounds->effects = src("Effects");
    sounds->pickupTriggerSound = src("Pickup");
    sounds->enemyDeathSource = src("EnemyDeath");
    sounds->levelCompleteSource = src("Complete");
    sounds->buttonSound = sp::clips::click("button", 800.f);
    engine->frame();
  }

  // Loads the level scene for (mode, level index) with the given level-file defaults.
  void loadLevel(int mode = 0, int level = 0, const std::string& defaults = "",
                 const char* city = kSmallCity) {
    if (!root) makeRoot();
    root->SetSelectedMode(mode);
    root->SetCurrentLevel(level);
    sp::files::writeAtomic(dir->file("city.json"), std::string(city));
    sp::files::writeAtomic(dir->file("levels.json"), levelsJson(defaults));
    if (!registered) {
      engine->addToBuildList(scenes::kMainMenuScene, [](sp::Scene& s) { s.createObject("Menu"); });
      engine->addToBuildList(
          scenes::kGameplayScene,
          scenes::GameplaySceneBuilder{dir->file("city.json"), dir->file("levels.json")});
      registered = true;
    }
    engine->loadSceneNow(scenes::kGameplayScene);
    engine->frame();
    lgm = LocalGameManager::instance();
    ASSERT_NE(lgm, nullptr);
  }

  // Frames of 1/60 s until `seconds` of game time have passed (at the current time scale).
  void runSeconds(double seconds) { engine->runGameSeconds(seconds); }
  void runFrames(int n) { engine->runFrames(n); }
  double now() const { return engine->time().time(); }

  std::string screen() const {
    auto* ui = UIManager::instance();
    return ui ? ui->visiblePanel() : "";
  }
  void clickOk() {
    auto* ok = lgm->newUI.objectiveOkButton.get();
    ASSERT_NE(ok, nullptr);
    ok->click();
  }
  // The level's robots: placed ones and the spawner's, under the spawned-enemy container (the
  // combat pieces add enemies of their own elsewhere).
  std::vector<CutMeshOnDeath*> robots() const {
    std::vector<CutMeshOnDeath*> out;
    sp::SceneObject* container = lgm ? lgm->newUI.robotAIContainer.get() : nullptr;
    if (!container) return out;
    for (auto* c : container->getComponentsInChildren<CutMeshOnDeath>())
      if (!c->meshCutted) out.push_back(c);
    return out;
  }
  // Kills one of the level's robots through its damage receiver.
  void killOne() {
    auto live = robots();
    ASSERT_FALSE(live.empty()) << "no live robot";
    live.front()->TakeDamage(10000.f);
  }
  int liveEnemies() const { return static_cast<int>(robots().size()); }

  GlobalGameManager* root = nullptr;
  SoundManager* sounds = nullptr;
  LocalGameManager* lgm = nullptr;
  int cashSounds = 0;
  bool registered = false;
};

}  // namespace leveltest
