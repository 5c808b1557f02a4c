#include "level/content/level_content.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "level/content/content_reader.h"
#include "platform/core/log.h"
#include "platform/io/json_number.h"

using nlohmann::json;

namespace {

using Reader = ContentReader;

// Ranges of the city's numbers: positions within the reader's coordinate limit, sizes of
// real streets and buildings, and counts the navigation build and the spawners can take.
constexpr ContentRange<float> kPosition{-sp::content::kMaxCoordinate, sp::content::kMaxCoordinate};
constexpr ContentRange<float> kSize{0.01f, 2000.f};
constexpr ContentRange<float> kHeight{0.f, 1000.f};
constexpr ContentRange<float> kDistance{0.f, 100000.f};
constexpr ContentRange<float> kSeconds{0.f, 3600.f};
constexpr std::size_t kMaxGridLines = 64;
constexpr std::size_t kMaxPerBlock = 256;

CityBuilding readBuilding(const Reader& r, const json& b, const std::string& where) {
  CityBuilding out;
  r.read(b, "x", out.x, where, kPosition);
  r.read(b, "z", out.z, where, kPosition);
  r.read(b, "width", out.width, where, kSize);
  r.read(b, "depth", out.depth, where, kSize);
  r.read(b, "height", out.height, where, kHeight);
  if (auto it = b.find("color"); it != b.end()) {
    sp::Vec3 c;
    if (r.vec3(*it, c, 1.f) && c.x >= 0.f && c.y >= 0.f && c.z >= 0.f)
      out.color = {c, 1.f};
    else
      r.skip(where + "color", "not a colour");
  }
  return out;
}

}  // namespace

float CityLayout::columnStart(int c) const {
  float x = minX() + roadWidth;
  for (int i = 0; i < c && i < static_cast<int>(columns.size()); ++i) x += columns[i] + roadWidth;
  return x;
}

float CityLayout::rowStart(int r) const {
  float z = minZ() + roadWidth;
  for (int i = 0; i < r && i < static_cast<int>(rows.size()); ++i) z += rows[i] + roadWidth;
  return z;
}

static float span(const std::vector<float>& sizes, float road) {
  float total = road;
  for (float s : sizes) total += s + road;
  return total;
}

float CityLayout::minX() const {
  return -0.5f * span(columns, roadWidth);
}
float CityLayout::maxX() const {
  return 0.5f * span(columns, roadWidth);
}
float CityLayout::minZ() const {
  return -0.5f * span(rows, roadWidth);
}
float CityLayout::maxZ() const {
  return 0.5f * span(rows, roadWidth);
}

void CityLayout::placeBlocks() {
  for (auto& b : blocks) {
    b.minX = columnStart(b.col);
    b.maxX = b.minX + columns[b.col];
    b.minZ = rowStart(b.row);
    b.maxZ = b.minZ + rows[b.row];
  }
}

const CityBlock* CityLayout::blockAt(float x, float z, float margin) const {
  for (const auto& b : blocks)
    if (b.contains(x, z, margin)) return &b;
  return nullptr;
}

CityLayout builtInCity() {
  CityLayout c;
  c.name = "built-in";
  c.builtIn = true;
  c.columns = {40.f};
  c.rows = {40.f};
  CityBlock b;
  b.kind = "buildings";
  b.buildings = {{-8.f, -8.f, 14.f, 14.f, 24.f, {0.55f, 0.6f, 0.7f, 1.f}},
                 {9.f, 8.f, 12.f, 12.f, 14.f, {0.7f, 0.6f, 0.5f, 1.f}}};
  c.blocks.push_back(b);
  // The ring road runs 20..32 m from the centre on each side.
  c.relocation = {{0.f, 0.f, -26.f}, {26.f, 0.f, 0.f}};
  c.playerSpawn = {{-26.f, 0.f, -26.f}};
  c.pickupSpawn = {{26.f, 0.f, 26.f}};
  c.enemyPlacements = {{-26.f, 0.f, 10.f}, {0.f, 0.f, 26.f}, {26.f, 0.f, -10.f}};
  c.trafficLoops = {
      {{-26.f, 0.f, -26.f}, {26.f, 0.f, -26.f}, {26.f, 0.f, 26.f}, {-26.f, 0.f, 26.f}}};
  c.placeBlocks();
  return c;
}

CityLayout parseCityLayout(const std::string& text, const std::string& source, bool& ok,
                           std::string* fault) {
  ok = false;
  Reader r{source};
  // The built-in city in place of the file, with why for the start's check.
  auto instead = [&](const std::string& why) {
    if (fault) *fault = r.firstFault().empty() ? why : r.firstFault();
    return builtInCity();
  };
  json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("City data: ", source, ": not a JSON object; the built-in city is used");
    return instead("not a JSON object");
  }
  CityLayout c;
  c.builtIn = false;
  c.name = source;
  r.read(doc, "name", c.name, "");
  r.read(doc, "roadWidth", c.roadWidth, "", {1.f, 200.f});
  r.read(doc, "sidewalkWidth", c.sidewalkWidth, "", {0.f, 50.f});
  r.read(doc, "sidewalkHeight", c.sidewalkHeight, "", {0.f, 5.f});
  for (auto [key, list] : {std::pair{"columns", &c.columns}, std::pair{"rows", &c.rows}}) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->empty()) {
      sp::log::warn("City data: ", source, ": field ", key,
                    " missing or empty; the built-in city is used");
      return instead(std::string(key) + " missing or empty");
    }
    if (it->size() > kMaxGridLines) r.skip(key, "too many entries");
    for (size_t i = 0; i < it->size() && i < kMaxGridLines; ++i) {
      auto size = sp::json::toFloat((*it)[i]);
      if (size && *size >= kSize.lo && *size <= kSize.hi)
        list->push_back(*size);
      else
        r.skip(std::string(key) + "[" + std::to_string(i) + "]", "not a positive size");
    }
    if (list->empty()) {
      sp::log::warn("City data: ", source, ": field ", key,
                    " has no sizes; the built-in city is used");
      return instead(std::string(key) + " has no sizes");
    }
  }
  r.list(
      doc, "blocks", "", c.blocks,
      [&](const json& b, const std::string& where) {
        CityBlock out;
        r.read(b, "col", out.col, where);
        r.read(b, "row", out.row, where);
        r.read(b, "kind", out.kind, where);
        r.list(
            b, "buildings", where, out.buildings,
            [&](const json& j, const std::string& w) { return readBuilding(r, j, w); },
            kMaxPerBlock);
        r.list(
            b, "ramps", where, out.ramps,
            [&](const json& j, const std::string& w) {
              CityRamp ramp;
              r.read(j, "x", ramp.x, w, kPosition);
              r.read(j, "z", ramp.z, w, kPosition);
              r.read(j, "width", ramp.width, w, kSize);
              r.read(j, "length", ramp.length, w, kSize);
              r.read(j, "height", ramp.height, w, kHeight);
              r.read(j, "yaw", ramp.yaw, w, {-360.f, 360.f});
              return ramp;
            },
            kMaxPerBlock);
        r.list(
            b, "trees", where, out.trees,
            [&](const json& j, const std::string& w) {
              CityTree t;
              r.read(j, "x", t.x, w, kPosition);
              r.read(j, "z", t.z, w, kPosition);
              return t;
            },
            kMaxPerBlock);
        return out;
      },
      kMaxGridLines * kMaxGridLines);
  // Blocks outside the grid are dropped.
  std::erase_if(c.blocks, [&](const CityBlock& b) {
    bool out = b.col < 0 || b.row < 0 || b.col >= static_cast<int>(c.columns.size()) ||
               b.row >= static_cast<int>(c.rows.size());
    if (out)
      r.skip("blocks[col " + std::to_string(b.col) + ", row " + std::to_string(b.row) + "]",
             "outside the grid");
    return out;
  });
  if (auto it = doc.find("points"); it != doc.end() && it->is_object()) {
    c.relocation = r.points(*it, "relocation", "points.");
    c.playerSpawn = r.points(*it, "playerSpawn", "points.");
    c.pickupSpawn = r.points(*it, "pickupSpawn", "points.");
    c.enemyPlacements = r.points(*it, "enemyPlacements", "points.");
  } else if (it != doc.end()) {
    r.skip("points", "not an object");
  }
  if (auto it = doc.find("trafficLoops"); it != doc.end()) {
    if (!it->is_array()) {
      r.skip("trafficLoops", "not a list");
    } else {
      if (it->size() > kMaxGridLines) r.skip("trafficLoops", "too many entries");
      for (size_t i = 0; i < it->size() && i < kMaxGridLines; ++i) {
        json holder = {{"loop", (*it)[i]}};
        auto loop = r.points(holder, "loop", "trafficLoops[" + std::to_string(i) + "].", 256);
        if (loop.size() >= 2) c.trafficLoops.push_back(std::move(loop));
      }
    }
  }
  if (c.playerSpawn.empty()) {
    sp::log::warn("City data: ", source,
                  ": field points.playerSpawn empty; the built-in city is used");
    return instead("points.playerSpawn empty");
  }
  c.placeBlocks();
  ok = true;
  if (fault) *fault = r.firstFault();
  return c;
}

CityLayout loadCityLayout(const std::string& path) {
  return readContentFile(
      path, "City data", "the built-in city is used",
      [&](const std::string& text) {
        bool ok = false;
        return parseCityLayout(text, path, ok);
      },
      builtInCity);
}

namespace {

void readPresets(const Reader& r, const json& obj, const char* key,
                 std::vector<std::vector<std::string>>& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_array()) {
    r.skip(key, "not a list");
    return;
  }
  out.clear();
  if (it->size() > kMaxPerBlock) r.skip(key, "too many entries");
  for (size_t i = 0; i < it->size() && i < kMaxPerBlock; ++i) {
    const json& p = (*it)[i];
    if (!p.is_array()) {
      r.skip(std::string(key) + "[" + std::to_string(i) + "]", "not a list");
      continue;
    }
    if (p.size() > kMaxPerBlock)
      r.skip(std::string(key) + "[" + std::to_string(i) + "]", "too many entries");
    std::vector<std::string> kinds;
    for (std::size_t k = 0; k < p.size() && k < kMaxPerBlock; ++k)
      if (p[k].is_string())
        kinds.push_back(p[k].get<std::string>());
      else
        r.skip(std::string(key) + "[" + std::to_string(i) + "][" + std::to_string(k) + "]",
               "not a text");
    out.push_back(std::move(kinds));
  }
}

void overlay(const Reader& r, const json& e, LevelTuning& t) {
  r.read(e, "aiSpawningRepeatRate", t.aiSpawningRepeatRate, "", {0.01f, kSeconds.hi});
  r.read(e, "delayBeforeSpawningNextEnemy", t.delayBeforeSpawningNextEnemy, "", kSeconds);
  r.read(e, "maximumEnemiesEnabledAtATime", t.maximumEnemiesEnabledAtATime, "", {0, 100});
  r.read(e, "distanceToRespawnEnemy", t.distanceToRespawnEnemy, "", kDistance);
  r.read(e, "dragonDespawnDistance", t.dragonDespawnDistance, "", kDistance);
  r.read(e, "pickupDespawnDistance", t.pickupDespawnDistance, "", kDistance);
  r.read(e, "waitBeforeLevelComplete", t.waitBeforeLevelComplete, "", kSeconds);
  r.read(e, "enableTesting", t.enableTesting, "");
  r.read(e, "completeLevelInTesting", t.completeLevelInTesting, "");
  r.read(e, "careerObjective", t.careerObjective, "");
  r.read(e, "survivalObjective", t.survivalObjective, "");
  r.read(e, "flight", t.flight, "");
  r.read(e, "bike", t.bike, "");
  r.read(e, "mission", t.mission, "");
  r.read(e, "missionStart", t.missionStart, "");
  std::string winBy = t.winBy;
  r.read(e, "winBy", winBy, "");
  if (winBy == "score" || winBy == "mission")
    t.winBy = winBy;
  else
    r.skip("winBy", "neither \"score\" nor \"mission\"");
  readPresets(r, e, "robotPresets", t.robotPresets);
  readPresets(r, e, "mechPresets", t.mechPresets);
  if (auto it = e.find("placedEnemies"); it != e.end()) {
    if (!it->is_array()) {
      r.skip("placedEnemies", "not a list");
    } else {
      t.placedEnemies.clear();
      r.list(
          e, "placedEnemies", "", t.placedEnemies,
          [&](const json& j, const std::string& w) {
            PlacedEnemy p;
            r.read(j, "kind", p.kind, w);
            r.read(j, "point", p.point, w, {0, 1023});
            return p;
          },
          kMaxPerBlock);
    }
  }
  if (auto it = e.find("switches"); it != e.end()) {
    if (!it->is_object()) {
      r.skip("switches", "not an object");
    } else {
      for (auto& [k, v] : it->items())
        if (v.is_boolean())
          t.switches[k] = v.get<bool>();
        else
          r.skip("switches." + k, "wrong kind");
    }
  }
}

}  // namespace

LevelTuning parseLevelTuning(const std::string& text, const std::string& source, int levelIndex,
                             bool& ok, std::string* fault) {
  ok = false;
  LevelTuning t;
  json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Level data: ", source, ": not a JSON object; built-in tuning is used");
    if (fault) *fault = "not a JSON object";
    return t;
  }
  Reader r{source, "Level data"};
  if (auto it = doc.find("default"); it != doc.end()) {
    if (it->is_object())
      overlay(r, *it, t);
    else
      r.skip("default", "not an object");
  }
  if (auto it = doc.find("levels"); it != doc.end()) {
    if (!it->is_array()) {
      r.skip("levels", "not a list");
    } else {
      for (const auto& e : *it) {
        if (!e.is_object()) continue;
        auto idx = e.find("index");
        const auto n = idx == e.end() ? std::nullopt : sp::json::toInteger<int>(*idx);
        if (levelIndex == kEveryLevel) {
          if (!n || !idx->is_number_integer() || *n < 0) r.skip("levels[].index", "not a level");
          LevelTuning scratch;
          overlay(r, e, scratch);
          continue;
        }
        if (!n || !idx->is_number_integer() || *n != levelIndex) continue;
        overlay(r, e, t);
        t.index = levelIndex;
        break;
      }
    }
  }
  ok = true;
  if (fault) *fault = r.firstFault();
  return t;
}

LevelTuning loadLevelTuning(const std::string& path, int levelIndex) {
  return readContentFile(
      path, "Level data", "built-in tuning is used",
      [&](const std::string& text) {
        bool ok = false;
        return parseLevelTuning(text, path, levelIndex, ok);
      },
      [] { return LevelTuning{}; });
}
