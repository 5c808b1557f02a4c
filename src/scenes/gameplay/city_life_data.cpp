#include "scenes/gameplay/city_life_data.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"

namespace {

template <class T>
void read(const nlohmann::json& j, const char* key, T& out, const std::string& source) {
  auto it = j.find(key);
  if (it == j.end()) return;
  bool fits = std::is_same_v<T, int> ? it->is_number_integer() : it->is_number();
  if (!fits) {
    sp::log::warn(source, ": \"", key, "\" is not a number; keeping ", out);
    return;
  }
  out = it->get<T>();
}

}  // namespace

CityLifeData parseCityLifeData(const std::string& text, const std::string& source, bool& ok) {
  CityLifeData d;
  nlohmann::json j = sp::json::parse(text);
  ok = !j.is_discarded() && j.is_object();
  if (!ok) {
    sp::log::warn(source, ": not a JSON object; the city's life uses its defaults");
    return d;
  }
  read(j, "civiliansPerArea", d.civiliansPerArea, source);
  read(j, "maxCivilianAreas", d.maxCivilianAreas, source);
  read(j, "gangstersPerArea", d.gangstersPerArea, source);
  read(j, "propSpacing", d.propSpacing, source);
  read(j, "maxPropPoints", d.maxPropPoints, source);
  read(j, "chaseCars", d.chaseCars, source);
  read(j, "chaseCarRotaPeriod", d.chaseCarRotaPeriod, source);
  read(j, "sirens", d.sirens, source);
  read(j, "hideoutProps", d.hideoutProps, source);
  read(j, "spawnerRadius", d.spawnerRadius, source);
  if (auto t = j.find("traffic"); t != j.end() && t->is_object()) {
    read(*t, "maxCars", d.trafficMaxCars, source);
    read(*t, "minSpawnDistance", d.trafficMinSpawnDistance, source);
    read(*t, "maxSpawnDistance", d.trafficMaxSpawnDistance, source);
    read(*t, "despawnDistance", d.trafficDespawnDistance, source);
  }
  // Counts below zero mean nothing; spacing must move on.
  if (d.propSpacing < 5.f) {
    sp::log::warn(source, ": \"propSpacing\" below 5 m; using 5");
    d.propSpacing = 5.f;
  }
  return d;
}

CityLifeData loadCityLifeData(const std::string& path) {
  std::optional<std::string> text = sp::files::readText(path);
  if (!text) {
    sp::log::warn(path, ": missing; the city's life uses its defaults");
    return {};
  }
  bool ok = false;
  return parseCityLifeData(*text, path, ok);
}
