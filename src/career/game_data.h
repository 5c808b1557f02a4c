#pragma once
// The secondary, designer-made records of the item-selector screens, and their JSON form
// (keys in declaration order, base fields first; a missing key keeps its default).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct CharacterModel {
  bool isLocked = false;
  int price = 0;
};

struct BikeModel : CharacterModel {
  float acceleration = 0.f;  // fill fractions 0..1 on the bike selector
  float brakingPower = 0.f;
  float topSpeed = 0.f;
  float handling = 0.f;
};

struct RobotModelFly : CharacterModel {
  float health = 0.f;
  float healthRecovery = 0.f;
  float stamina = 0.f;
  float staminaRecovery = 0.f;
};

struct LevelModelFly {
  std::string levelTitle = "Level";
  std::string levelDescription;
  int totalEnemies = 0;
  int maxInWaves = 0;
  std::string playerType = "Robot";
  bool locked = true;
  bool unlockNextOnSucces = true;
  std::string imageLink;
  std::string objective;
};

struct DataModel {
  std::vector<LevelModelFly> levelModel;
  std::vector<RobotModelFly> robotModel;
  std::vector<BikeModel> bikeModel;
};

struct GameData {
  DataModel data;
};

using OrderedJson = nlohmann::ordered_json;

void to_json(OrderedJson& j, const BikeModel& m);
void from_json(const OrderedJson& j, BikeModel& m);
void to_json(OrderedJson& j, const RobotModelFly& m);
void from_json(const OrderedJson& j, RobotModelFly& m);
void to_json(OrderedJson& j, const LevelModelFly& m);
void from_json(const OrderedJson& j, LevelModelFly& m);
void to_json(OrderedJson& j, const DataModel& m);
void from_json(const OrderedJson& j, DataModel& m);
void to_json(OrderedJson& j, const GameData& m);
void from_json(const OrderedJson& j, GameData& m);

std::string gameDataToText(const GameData& data);
// Throws nlohmann::json exceptions on text that is not JSON or a value of the wrong kind.
GameData gameDataFromText(const std::string& text);
