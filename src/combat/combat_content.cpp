#include "combat/combat_content.h"
#include "platform/io/json_read.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"

using nlohmann::json;

namespace {

template <class T>
void field(const json& obj, const char* key, T& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  bool fits = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number();
  if (!fits) {
    sp::log::warn("Combat data: ", where, ".", key, ": wrong kind; skipped");
    return;
  }
  out = it->get<T>();
}

void overlay(const json& entry, CombatTuning& t, const std::string& where) {
  auto it = entry.find("combat");
  if (it == entry.end()) return;
  if (!it->is_object()) {
    sp::log::warn("Combat data: ", where, ".combat: not an object; skipped");
    return;
  }
  const json& c = *it;
  field(c, "soldiers", t.soldiers, where);
  field(c, "legacySoldiers", t.legacySoldiers, where);
  field(c, "mechs", t.mechs, where);
  field(c, "turrets", t.turrets, where);
  field(c, "patrol", t.patrol, where);
  field(c, "maximumDragons", t.maximumDragons, where);
  field(c, "soldierHealth", t.soldierHealth, where);
  field(c, "soldierDamage", t.soldierDamage, where);
  field(c, "soldierFireRate", t.soldierFireRate, where);
  field(c, "soldierDetectDistance", t.soldierDetectDistance, where);
  field(c, "soldierAttackDistance", t.soldierAttackDistance, where);
  field(c, "mechHealth", t.mechHealth, where);
  field(c, "turretHealth", t.turretHealth, where);
  field(c, "dragonHealth", t.dragonHealth, where);
}

}  // namespace

CombatTuning parseCombatTuning(const std::string& text, const std::string& source, int levelIndex) {
  CombatTuning t;
  json doc = sp::json::parse(text);
  if (doc.is_discarded() || !doc.is_object()) {
    sp::log::warn("Combat data: ", source, ": not a JSON object; the built-in line-up is used");
    return t;
  }
  if (auto it = doc.find("default"); it != doc.end() && it->is_object())
    overlay(*it, t, source + ": default");
  // The entry whose "index" is the level's.
  if (auto it = doc.find("levels"); it != doc.end() && it->is_array()) {
    for (const json& e : *it) {
      if (!e.is_object()) continue;
      auto idx = e.find("index");
      if (idx == e.end() || !idx->is_number_integer() || idx->get<int>() != levelIndex) continue;
      overlay(e, t, source + ": level " + std::to_string(levelIndex));
      break;
    }
  }
  // Counts below zero mean none.
  for (int* n : {&t.soldiers, &t.legacySoldiers, &t.mechs, &t.turrets, &t.maximumDragons})
    if (*n < 0) *n = 0;
  return t;
}

CombatTuning loadCombatTuning(const std::string& path, int levelIndex) {
  auto text = sp::files::readText(path);
  if (!text) return CombatTuning{};
  return parseCombatTuning(*text, path, levelIndex);
}
