#include "scenes/gameplay/city_life_data.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/content_reader.h"
#include "platform/io/files.h"

CityLifeData parseCityLifeData(const std::string& text, const std::string& source, bool& ok,
                               std::string* fault) {
  CityLifeData d;
  nlohmann::json j = sp::json::parse(text);
  ok = !j.is_discarded() && j.is_object();
  if (!ok) {
    sp::log::warn(source, ": not a JSON object; the city's life uses its defaults");
    if (fault) *fault = "not a JSON object";
    return d;
  }
  // Counts the spawners build at once (100,000 civilians a park ran out of memory) and
  // distances of a city.
  using R = sp::content::Range<int>;
  using F = sp::content::Range<float>;
  constexpr F kDistance{0.f, 10000.f};
  sp::content::Reader r(source, "City life data");
  r.read(j, "civiliansPerArea", d.civiliansPerArea, "", R{0, 50});
  r.read(j, "maxCivilianAreas", d.maxCivilianAreas, "", R{0, 64});
  r.read(j, "gangstersPerArea", d.gangstersPerArea, "", R{0, 50});
  r.read(j, "propSpacing", d.propSpacing, "", F{0.f, 1000.f});
  r.read(j, "maxPropPoints", d.maxPropPoints, "", R{0, 1024});
  r.read(j, "chaseCars", d.chaseCars, "", R{0, 32});
  r.read(j, "chaseCarRotaPeriod", d.chaseCarRotaPeriod, "", F{0.1f, 3600.f});
  r.read(j, "sirens", d.sirens, "", R{0, 64});
  r.read(j, "hideoutProps", d.hideoutProps, "", R{0, 256});
  r.read(j, "spawnerRadius", d.spawnerRadius, "", kDistance);
  if (auto t = j.find("traffic"); t != j.end() && t->is_object()) {
    r.read(*t, "maxCars", d.trafficMaxCars, "traffic.", R{0, 64});
    r.read(*t, "minSpawnDistance", d.trafficMinSpawnDistance, "traffic.", kDistance);
    r.read(*t, "maxSpawnDistance", d.trafficMaxSpawnDistance, "traffic.", kDistance);
    r.read(*t, "despawnDistance", d.trafficDespawnDistance, "traffic.", kDistance);
  } else if (t != j.end()) {
    r.skip("traffic", "not an object");
  }
  // Spacing must move on.
  if (d.propSpacing < 5.f) {
    sp::log::warn(source, ": \"propSpacing\" below 5 m; using 5");
    d.propSpacing = 5.f;
  }
  if (fault) *fault = r.firstFault();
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
