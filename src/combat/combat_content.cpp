#include "combat/combat_content.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/content_reader.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"

using nlohmann::json;

namespace {

void overlay(const sp::content::Reader& r, const json& entry, CombatTuning& t,
             const std::string& where) {
  auto it = entry.find("combat");
  if (it == entry.end()) return;
  if (!it->is_object()) {
    r.skip(where + "combat", "not an object");
    return;
  }
  using R = sp::content::Range<int>;
  using F = sp::content::Range<float>;
  constexpr R kCount{0, 100};
  constexpr R kHealth{1, 1000000};
  constexpr F kDistance{0.f, 10000.f};
  const json& c = *it;
  const std::string w = where + "combat.";
  r.read(c, "soldiers", t.soldiers, w, kCount);
  r.read(c, "legacySoldiers", t.legacySoldiers, w, kCount);
  r.read(c, "mechs", t.mechs, w, kCount);
  r.read(c, "turrets", t.turrets, w, kCount);
  r.read(c, "patrol", t.patrol, w);
  r.read(c, "maximumDragons", t.maximumDragons, w, kCount);
  r.read(c, "soldierHealth", t.soldierHealth, w, kHealth);
  r.read(c, "soldierDamage", t.soldierDamage, w, R{0, 1000000});
  r.read(c, "soldierFireRate", t.soldierFireRate, w, F{0.01f, 100.f});
  r.read(c, "soldierDetectDistance", t.soldierDetectDistance, w, kDistance);
  r.read(c, "soldierAttackDistance", t.soldierAttackDistance, w, kDistance);
  r.read(c, "mechHealth", t.mechHealth, w, kHealth);
  r.read(c, "turretHealth", t.turretHealth, w, kHealth);
  r.read(c, "dragonHealth", t.dragonHealth, w, F{1.f, 1000000.f});
}

}  // namespace

CombatTuning parseCombatTuning(const std::string& text, const std::string& source, int levelIndex,
                               std::string* fault) {
  CombatTuning t;
  json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Combat data: ", source, ": not a JSON object; the built-in line-up is used");
    if (fault) *fault = "not a JSON object";
    return t;
  }
  sp::content::Reader r(source, "Combat data", sp::content::Reader::Style::FieldColon);
  if (auto it = doc.find("default"); it != doc.end() && it->is_object())
    overlay(r, *it, t, "default.");
  // The entry whose "index" is the level's (every entry with kEveryCombatLevel).
  if (auto it = doc.find("levels"); it != doc.end() && it->is_array()) {
    for (const json& e : *it) {
      if (!e.is_object()) continue;
      auto idx = e.find("index");
      const auto n = idx == e.end() || !idx->is_number_integer() ? std::nullopt
                                                                 : sp::json::toInteger<int>(*idx);
      if (levelIndex == kEveryCombatLevel) {
        CombatTuning scratch;
        overlay(r, e, scratch, "levels[" + std::to_string(n.value_or(-1)) + "].");
        continue;
      }
      if (!n || *n != levelIndex) continue;
      overlay(r, e, t, "levels[" + std::to_string(levelIndex) + "].");
      break;
    }
  }
  if (fault) *fault = r.firstFault();
  return t;
}

CombatTuning loadCombatTuning(const std::string& path, int levelIndex) {
  auto text = sp::files::readText(path);
  if (!text) return CombatTuning{};
  return parseCombatTuning(*text, path, levelIndex);
}
