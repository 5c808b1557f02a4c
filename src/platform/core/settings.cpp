#include "platform/core/settings.h"

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "platform/io/json_read.h"

#include "platform/core/log.h"
#include "platform/io/json_number.h"

namespace sp {

Settings::Settings() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Settings::~Settings() = default;

void Settings::set(const std::string& key, nlohmann::json value) {
  (*values_)[key] = std::move(value);
}

bool Settings::has(const std::string& key) const {
  return values_->contains(key);
}

bool Settings::loadFile(const std::string& path) {
  auto text = files::readText(path);
  if (!text) {
    log::warn("Settings file not found: ", path);
    return false;
  }
  nlohmann::json j = sp::json::parse(*text);
  if (j.is_discarded() || !j.is_object()) {
    log::error("Settings file is not a JSON object: ", path);
    return false;
  }
  for (auto& [k, v] : j.items()) (*values_)[k] = v;
  return true;
}

bool Settings::applyOverride(const std::string& assignment) {
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) {
    log::error("--set takes KEY=VALUE, got: ", assignment);
    return false;
  }
  std::string key = assignment.substr(0, eq);
  std::string text = assignment.substr(eq + 1);
  nlohmann::json v = sp::json::parse(text);
  if (v.is_discarded() || v.is_object() || v.is_array()) v = text;
  (*values_)[key] = v;
  return true;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

namespace {
template <class T>
T refused(const std::string& key, const nlohmann::json& v, const char* kind, T fallback) {
  log::error("Setting ", key, " = ", json::show(v), " is not ", kind, "; the default ", fallback,
             " is used");
  return fallback;
}
}  // namespace

int Settings::getInt(const std::string& key, int fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (auto v = json::toInteger<int>(*it)) return *v;
  return refused(key, *it, "a 32-bit integer", fallback);
}

std::int64_t Settings::getInt64(const std::string& key, std::int64_t fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (auto v = json::toInteger<std::int64_t>(*it)) return *v;
  return refused(key, *it, "a 64-bit integer", fallback);
}

float Settings::getFloat(const std::string& key, float fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (auto v = json::toFloat(*it)) return *v;
  return refused(key, *it, "a finite number of float range", fallback);
}

double Settings::getDouble(const std::string& key, double fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (auto v = json::toDouble(*it)) return *v;
  return refused(key, *it, "a finite number", fallback);
}

double Settings::getSeconds(const std::string& key, double fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  auto v = json::toDouble(*it);
  if (!v || *v <= 0) return refused(key, *it, "a positive duration", fallback);
  if (*v > kMaxDurationSeconds) {
    log::warn("Setting ", key, " = ", json::show(*it), " s is clamped to ", kMaxDurationSeconds,
              " s");
    return kMaxDurationSeconds;
  }
  return *v;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  auto it = values_->find(key);
  if (it == values_->end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0.0;
  return fallback;
}

}  // namespace sp
