#include "platform/prefs/prefs.h"
#include "platform/io/json_read.h"

#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"

namespace sp {

namespace {
// Layout 1 -> 2: the same entries, now with the layout number beside them. A later change of
// layout adds its step here, from the number before it.
void upgradeFrom1(nlohmann::json&) {}
using Step = void (*)(nlohmann::json&);
constexpr Step kUpgrades[] = {nullptr, upgradeFrom1};  // index: the layout it leaves
static_assert(std::size(kUpgrades) == Prefs::kLayout);
}  // namespace

// File form: {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"text": "x"},
// "prefsLayout": {"int": 2}}.
void Prefs::load(const std::string& path) {
  path_ = path;
  values_.clear();
  dirty_ = false;
  loadedLayout_ = layout_ = kLayout;
  auto text = files::readText(path);
  if (!text) return;
  bool tooDeep = false;
  nlohmann::json j = sp::json::parse(*text, &tooDeep);
  if (j.is_discarded() || !j.is_object()) {
    log::error("Preference file cannot be read", tooDeep ? " (nested deeper than 256 levels)" : "",
               ", starting empty: ", path);
    files::keepCorruptCopy(path);
    return;
  }
  loadedLayout_ = 1;
  if (auto it = j.find(kLayoutKey); it != j.end()) {
    std::optional<int> layout;
    if (it->is_object() && it->size() == 1 && it->contains("int") &&
        (*it)["int"].is_number_integer())
      layout = json::toInteger<int>((*it)["int"]);
    if (layout && *layout >= 1) {
      loadedLayout_ = *layout;
    } else {
      // Read as the oldest layout; the rewrite puts a good number back.
      log::error("Preference ", kLayoutKey, " = ", it->dump(),
                 " is not a layout; read as layout 1");
      files::keepCorruptCopy(path, true);
    }
    j.erase(it);
  }
  if (loadedLayout_ > kLayout) {
    // A newer build wrote it: read what this one knows, and keep its number.
    log::warn("Preference file of layout ", loadedLayout_, " (this build writes ", kLayout,
              "): ", path);
    layout_ = loadedLayout_;
  }
  for (int from = loadedLayout_; from < kLayout; ++from) kUpgrades[from](j);
  int dropped = 0;
  for (auto& [key, v] : j.items()) {
    std::optional<Value> value;
    if (v.is_object() && v.size() == 1) {
      if (auto i = v.find("int"); i != v.end()) {
        // Integers only, and only of int's range: 4294967297 must not read as 1.
        if (i->is_number_integer())
          if (auto n = json::toInteger<int>(*i)) value = *n;
      } else if (auto f = v.find("float"); f != v.end()) {
        if (auto x = json::toFloat(*f)) value = *x;
      } else if (auto t = v.find("text"); t != v.end() && t->is_string()) {
        value = t->get<std::string>();
      }
    }
    if (!value) {
      log::error("Preference ", key, " = ", json::show(v), " is not a value of its kind; dropped");
      ++dropped;
      continue;
    }
    values_[key] = std::move(*value);
  }
  // The next save writes the store without them; the file as it was stays beside.
  if (dropped) files::keepCorruptCopy(path, true);
  if (loadedLayout_ < kLayout) {
    log::info("Preferences of layout ", loadedLayout_, " read; rewritten as layout ", kLayout);
    dirty_ = true;
  }
}

bool Prefs::save() {
  if (!dirty_ || path_.empty()) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v))
      j[key] = {{"float", *f}};
    else
      j[key] = {{"text", std::get<std::string>(v)}};
  }
  j[kLayoutKey] = {{"int", layout_}};
  if (!files::writeAtomic(path_, j.dump(1))) return false;
  dirty_ = false;
  return true;
}

int Prefs::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // No conversion between kinds: after setFloat("a", 2), getInt("a", 7) returns 7.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float Prefs::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

void Prefs::setInt(const std::string& key, int v) {
  if (key == kLayoutKey) return;  // the file's own, not a preference
  values_[key] = v;
  dirty_ = true;
}
void Prefs::setFloat(const std::string& key, float v) {
  if (key == kLayoutKey) return;
  values_[key] = v;
  dirty_ = true;
}
void Prefs::setString(const std::string& key, const std::string& v) {
  if (key == kLayoutKey) return;
  values_[key] = v;
  dirty_ = true;
}
void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}
void Prefs::deleteAll() {
  values_.clear();
  dirty_ = true;
}

}  // namespace sp
