// The game root and its companions: the root object with its two data assets, the data
// handler that loads the catalog and the saved state, and the secondary records.
#include <memory>

#include "audio/global_sound_manager.h"
#include "career/front_end_seams.h"
#include "career/game_data_handler.h"
#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

namespace {

constexpr int kCareerLevels = 10;

std::shared_ptr<LevelDetails> careerLevels() {
  auto details = std::make_shared<LevelDetails>();
  for (int i = 0; i < kCareerLevels; ++i) details->levels.push_back({i, i != 0, false});
  return details;
}

GameData designerGameData() {
  GameData g;
  const char* titles[] = {"Rooftop Patrol", "Harbour Sweep", "Skyline Rescue"};
  const char* objectives[] = {"Destroy every enemy robot", "Chase down the getaway car",
                              "Fly the civilian to safety"};
  for (int i = 0; i < 3; ++i) {
    LevelModelFly l;
    l.levelTitle = titles[i];
    l.levelDescription = objectives[i];
    l.totalEnemies = 6 + 4 * i;
    l.maxInWaves = 2 + i;
    l.playerType = i == 2 ? "Plane" : "Robot";
    l.locked = i != 0;
    l.imageLink = "level_" + std::to_string(i);
    l.objective = objectives[i];
    g.data.levelModel.push_back(l);
  }
  RobotModelFly scout;
  scout.price = 0;
  scout.health = 0.6f;
  scout.healthRecovery = 0.3f;
  scout.stamina = 0.7f;
  scout.staminaRecovery = 0.5f;
  RobotModelFly heavy;
  heavy.isLocked = true;
  heavy.price = 2500;
  heavy.health = 0.9f;
  heavy.healthRecovery = 0.4f;
  heavy.stamina = 0.5f;
  heavy.staminaRecovery = 0.3f;
  g.data.robotModel = {scout, heavy};
  const float bikes[3][4] = {
      {0.5f, 0.4f, 0.5f, 0.6f}, {0.7f, 0.6f, 0.7f, 0.5f}, {0.9f, 0.7f, 0.95f, 0.6f}};
  for (int i = 0; i < 3; ++i) {
    BikeModel b;
    b.isLocked = i != 0;
    b.price = 1500 * i;
    b.acceleration = bikes[i][0];
    b.brakingPower = bikes[i][1];
    b.topSpeed = bikes[i][2];
    b.handling = bikes[i][3];
    g.data.bikeModel.push_back(b);
  }
  return g;
}

}  // namespace

void addRootObjects(sp::Scene& scene) {
  auto& root = scene.createObject("GlobalGameManager").addComponent<GlobalGameManager>();
  // The career opens one level at a time from the stored progress.
  root.unlockAllLevelsByDefault = false;
  root.globalData = std::make_shared<GlobalGameDataAsset>();
  root.levelDetails = careerLevels();
  // Coin changes play the cash sound through the sound manager, whenever one is registered.
  setCashSoundPlayer(
      [] {
        if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playCashSound();
      },
      &root);

  scene.createObject("DataHandler").addComponent<GlobalDataHandler>();

  scene.createObject("GameDataHandler").addComponent<GameDataHandler>().gameData =
      designerGameData();
}

}  // namespace scenes
