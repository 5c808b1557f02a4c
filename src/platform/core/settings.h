#pragma once
// Settings: the values the game reads from data/settings.json (store and server addresses,
// ids, caps), each overridable from the command line with --set KEY=VALUE.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sp {

class Settings {
 public:
  // Logs and keeps the current values when the file is missing or malformed.
  bool loadFile(const std::string& path);
  // "KEY=VALUE"; VALUE is read as JSON when it parses (numbers, true/false), else as text.
  bool applyOverride(const std::string& assignment);
  Settings();
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  void set(const std::string& key, nlohmann::json value);

  bool has(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // Numbers outside the asked type's range (or not finite) are refused: logged, fallback used.
  int getInt(const std::string& key, int fallback = 0) const;
  std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.f) const;
  double getDouble(const std::string& key, double fallback = 0.0) const;
  // A duration in seconds: not positive or not finite is refused (fallback), past
  // kMaxDurationSeconds it is clamped; both logged.
  double getSeconds(const std::string& key, double fallback) const;
  static constexpr double kMaxDurationSeconds = 3600.0;
  bool getBool(const std::string& key, bool fallback = false) const;
  const nlohmann::json& all() const { return *values_; }

 private:
  // Behind a pointer so that this header needs only the JSON forward declarations.
  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace sp
