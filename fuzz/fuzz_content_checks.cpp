// Properties of the shipped-data, scenario-script and settings readers for any input: they
// never throw, and what they hand on keeps to the ranges the game relies on (positions within
// the coordinate limit, counts and sizes the spawners and the navigation build can take).
#include <cmath>
#include <sstream>

#include "app/automation/script.h"
#include "app/options.h"
#include "combat/combat_content.h"
#include "fuzz_checks.h"
#include "level/content/level_content.h"
#include "missions/mission_content.h"
#include "platform/core/settings.h"
#include "platform/io/content_reader.h"
#include "scenes/gameplay/city_life_data.h"

namespace spfuzz {

namespace {

std::string asText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

bool placed(float v) {
  return std::isfinite(v) && std::fabs(v) <= sp::content::kMaxCoordinate;
}
bool placed(const sp::Vec3& p) {
  return placed(p.x) && placed(p.y) && placed(p.z);
}

// Wraps a check: a reader that throws breaks the property too.
template <class F>
std::string guarded(F check) {
  try {
    return check();
  } catch (const std::exception& e) {
    return std::string("a reader threw: ") + e.what();
  }
}

}  // namespace

std::string checkCity(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    bool ok = false;
    std::string fault;
    CityLayout c = parseCityLayout(asText(data, size), "city.json", ok, &fault);
    if (ok && c.builtIn) return "read whole but built in";
    if (c.columns.empty() || c.rows.empty() || c.playerSpawn.empty())
      return "a city without grid or spawn";
    if (c.columns.size() > 64 || c.rows.size() > 64) return "grid past 64 lines";
    for (float s : c.columns)
      if (!(s > 0.f && s <= 2000.f)) return "a column size out of range";
    for (float s : c.rows)
      if (!(s > 0.f && s <= 2000.f)) return "a row size out of range";
    if (!(c.roadWidth > 0.f && c.roadWidth <= 200.f)) return "road width out of range";
    for (const auto& b : c.blocks) {
      if (b.col < 0 || b.row < 0 || b.col >= static_cast<int>(c.columns.size()) ||
          b.row >= static_cast<int>(c.rows.size()))
        return "a block outside the grid";
      if (b.buildings.size() > 256 || b.ramps.size() > 256 || b.trees.size() > 256)
        return "a block past 256 items";
      for (const auto& h : b.buildings)
        if (!placed(h.x) || !placed(h.z) || !(h.width > 0.f) || !(h.height >= 0.f) ||
            h.width > 2000.f || h.depth > 2000.f || h.height > 1000.f)
          return "a building out of range";
    }
    for (const auto* list : {&c.relocation, &c.playerSpawn, &c.pickupSpawn, &c.enemyPlacements}) {
      if (list->size() > 1024) return "a point list past 1024";
      for (const auto& p : *list)
        if (!placed(p)) return "a point out of range";
    }
    for (const auto& loop : c.trafficLoops)
      for (const auto& p : loop)
        if (!placed(p)) return "a traffic point out of range";
    return "";
  });
}

std::string checkLevel(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    const std::string text = asText(data, size);
    for (int index : {kEveryLevel, 0, 1, 2}) {
      bool ok = false;
      std::string fault;
      LevelTuning t = parseLevelTuning(text, "levels.json", index, ok, &fault);
      if (t.maximumEnemiesEnabledAtATime < 0 || t.maximumEnemiesEnabledAtATime > 100)
        return "enemies at a time out of range";
      if (!(t.aiSpawningRepeatRate > 0.f) || !std::isfinite(t.distanceToRespawnEnemy))
        return "spawning figures out of range";
      if (t.placedEnemies.size() > 256) return "placed enemies past 256";
      for (const auto& p : t.placedEnemies)
        if (p.point < 0 || p.point > 1023) return "a placed enemy's point out of range";
      CombatTuning c =
          parseCombatTuning(text, "levels.json", index == kEveryLevel ? kEveryCombatLevel : index);
      for (int n : {c.soldiers, c.legacySoldiers, c.mechs, c.turrets, c.maximumDragons})
        if (n < 0 || n > 100) return "a combat count out of range";
      if (c.soldierHealth < 1 || !(c.soldierFireRate > 0.f) || !(c.dragonHealth >= 1.f))
        return "a combat figure out of range";
    }
    return "";
  });
}

std::string checkMission(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    bool ok = false;
    std::string fault;
    MissionContent m = parseMissionContent(asText(data, size), "missions.json", ok, &fault);
    if (m.groups.empty()) return "no mission group";
    if (m.groups.size() > 64) return "groups past 64";
    if (!placed(m.parkingPoint) || !(m.levelTime >= 1.f)) return "level figures out of range";
    for (const auto& g : m.groups) {
      if (g.missions.size() > 256) return "missions past 256";
      for (const auto& s : g.missions) {
        if (s.targets < 0 || s.targets > 100) return "targets out of range";
        if (s.points.size() > 256 || s.deal.size() > 256) return "a mission past 256 points";
        for (const auto& p : s.points)
          if (!placed(p)) return "a mission point out of range";
        for (const auto& d : s.deal)
          if (!placed(d.point)) return "a deal point out of range";
      }
    }
    return "";
  });
}

std::string checkCityLife(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    bool ok = false;
    std::string fault;
    CityLifeData d = parseCityLifeData(asText(data, size), "life.json", ok, &fault);
    if (d.civiliansPerArea < 0 || d.civiliansPerArea > 50 || d.maxCivilianAreas < 0 ||
        d.maxCivilianAreas > 64 || d.gangstersPerArea < 0 || d.gangstersPerArea > 50 ||
        d.maxPropPoints < 0 || d.maxPropPoints > 1024 || d.chaseCars < 0 || d.chaseCars > 32 ||
        d.trafficMaxCars < 0 || d.trafficMaxCars > 64)
      return "a count out of range";
    if (!(d.propSpacing >= 5.f) || !std::isfinite(d.spawnerRadius) ||
        !std::isfinite(d.trafficDespawnDistance))
      return "a distance out of range";
    return "";
  });
}

std::string checkScript(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    app::automation::Script s;
    std::string error;
    if (!app::automation::parseScript(asText(data, size), "/base", s, error)) {
      if (error.empty()) return "refused without a reason";
      return "";
    }
    if (s.steps.size() > 100000) return "more than 100000 steps";
    if (s.frameDt && !app::validFrameDt(*s.frameDt)) return "a frame time out of range";
    // Every expectation can be checked against a dump without throwing.
    nlohmann::json dump = {{"frame", 1}, {"a", nlohmann::json::array({1, 2, 3})}};
    for (const auto& st : s.steps)
      for (const auto* list : {&st.until, &st.expect})
        for (const auto& e : *list) app::automation::check(e, dump);
    return "";
  });
}

std::string checkSettings(const std::uint8_t* data, std::size_t size) {
  return guarded([&]() -> std::string {
    // One --set per line, then every getter on every key.
    sp::Settings settings;
    std::istringstream lines(asText(data, size));
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);) {
      if (!settings.applyOverride(line)) continue;
      keys.push_back(line.substr(0, line.find('=')));
    }
    for (const auto& k : keys) {
      settings.getInt(k, 1);
      settings.getInt64(k, 1);
      float f = settings.getFloat(k, 1.f);
      double d = settings.getDouble(k, 1.0);
      double s = settings.getSeconds(k, 1.0);
      settings.getBool(k, false);
      settings.getString(k, "");
      if (!std::isfinite(f) || !std::isfinite(d)) return "a number that is not finite";
      if (!(s > 0.0)) return "a duration not positive";
    }
    return "";
  });
}

}  // namespace spfuzz
