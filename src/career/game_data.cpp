#include "career/game_data.h"

#include <charconv>
#include <stdexcept>

#include "platform/io/json_number.h"

namespace {

// The shortest text of the float, so 0.3f is written as 0.3 rather than its double expansion.
double shortFloat(float f) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, p, d);
  return d;
}

template <class T>
void take(const OrderedJson& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it != j.end()) it->get_to(field);
}

// Numbers outside the field's range are refused as a wrong value kind (the whole record is
// then not taken) rather than cast, which would wrap or be undefined.
void take(const OrderedJson& j, const char* key, float& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  auto v = it->is_number() ? sp::json::toFloat(*it) : std::nullopt;
  if (!v) throw std::runtime_error(std::string("\"") + key + "\" is not a number of float range");
  field = *v;
}

void take(const OrderedJson& j, const char* key, int& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  auto v = it->is_number() ? sp::json::toInteger<int>(*it) : std::nullopt;
  if (!v) throw std::runtime_error(std::string("\"") + key + "\" is not a 32-bit integer");
  field = *v;
}

void putBase(OrderedJson& j, const CharacterModel& m) {
  j["isLocked"] = m.isLocked;
  j["price"] = m.price;
}

void takeBase(const OrderedJson& j, CharacterModel& m) {
  take(j, "isLocked", m.isLocked);
  take(j, "price", m.price);
}

template <class T>
void takeList(const OrderedJson& j, const char* key, std::vector<T>& list) {
  auto it = j.find(key);
  if (it == j.end()) return;
  list.clear();
  for (const auto& item : *it) {
    T value;
    from_json(item, value);
    list.push_back(std::move(value));
  }
}

}  // namespace

void to_json(OrderedJson& j, const BikeModel& m) {
  j = OrderedJson::object();
  putBase(j, m);
  j["acceleration"] = shortFloat(m.acceleration);
  j["brakingPower"] = shortFloat(m.brakingPower);
  j["topSpeed"] = shortFloat(m.topSpeed);
  j["handling"] = shortFloat(m.handling);
}

void from_json(const OrderedJson& j, BikeModel& m) {
  takeBase(j, m);
  take(j, "acceleration", m.acceleration);
  take(j, "brakingPower", m.brakingPower);
  take(j, "topSpeed", m.topSpeed);
  take(j, "handling", m.handling);
}

void to_json(OrderedJson& j, const RobotModelFly& m) {
  j = OrderedJson::object();
  putBase(j, m);
  j["health"] = shortFloat(m.health);
  j["healthRecovery"] = shortFloat(m.healthRecovery);
  j["stamina"] = shortFloat(m.stamina);
  j["staminaRecovery"] = shortFloat(m.staminaRecovery);
}

void from_json(const OrderedJson& j, RobotModelFly& m) {
  takeBase(j, m);
  take(j, "health", m.health);
  take(j, "healthRecovery", m.healthRecovery);
  take(j, "stamina", m.stamina);
  take(j, "staminaRecovery", m.staminaRecovery);
}

void to_json(OrderedJson& j, const LevelModelFly& m) {
  j = OrderedJson::object();
  j["levelTitle"] = m.levelTitle;
  j["levelDescription"] = m.levelDescription;
  j["totalEnemies"] = m.totalEnemies;
  j["maxInWaves"] = m.maxInWaves;
  j["playerType"] = m.playerType;
  j["locked"] = m.locked;
  j["unlockNextOnSucces"] = m.unlockNextOnSucces;
  j["imageLink"] = m.imageLink;
  j["objective"] = m.objective;
}

void from_json(const OrderedJson& j, LevelModelFly& m) {
  take(j, "levelTitle", m.levelTitle);
  take(j, "levelDescription", m.levelDescription);
  take(j, "totalEnemies", m.totalEnemies);
  take(j, "maxInWaves", m.maxInWaves);
  take(j, "playerType", m.playerType);
  take(j, "locked", m.locked);
  take(j, "unlockNextOnSucces", m.unlockNextOnSucces);
  take(j, "imageLink", m.imageLink);
  take(j, "objective", m.objective);
}

void to_json(OrderedJson& j, const DataModel& m) {
  j = OrderedJson::object();
  j["levelModel"] = m.levelModel;
  j["robotModel"] = m.robotModel;
  j["bikeModel"] = m.bikeModel;
}

void from_json(const OrderedJson& j, DataModel& m) {
  takeList(j, "levelModel", m.levelModel);
  takeList(j, "robotModel", m.robotModel);
  takeList(j, "bikeModel", m.bikeModel);
}

void to_json(OrderedJson& j, const GameData& m) {
  j = OrderedJson::object();
  j["data"] = m.data;
}

void from_json(const OrderedJson& j, GameData& m) {
  auto it = j.find("data");
  if (it != j.end()) from_json(*it, m.data);
}

std::string gameDataToText(const GameData& data) {
  return OrderedJson(data).dump();
}

GameData gameDataFromText(const std::string& text) {
  OrderedJson j = OrderedJson::parse(text);
  if (!j.is_object()) throw std::runtime_error("GameState is not a JSON object");
  GameData out;
  from_json(j, out);
  return out;
}
