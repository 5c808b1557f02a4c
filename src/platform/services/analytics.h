#pragma once
// The analytics service (its collection switch and the events handed to it) and the
// attribution service started at launch. Both are local stand-ins: they record and log what
// they are asked, and send nothing anywhere.
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sp {

class AnalyticsService {
 public:
  struct Event {
    std::string name;
    nlohmann::json parameters;  // object: parameter name → value
  };
  void setCollectionEnabled(bool on);
  bool collectionEnabled() const;
  // Kept only while collection is on.
  void logEvent(const std::string& name, nlohmann::json parameters = nlohmann::json::object());
  std::vector<Event> events() const;

 private:
  mutable std::mutex mutex_;
  bool enabled_ = false;
  std::vector<Event> events_;
};

enum class AttributionEnvironment { Production, Sandbox };
enum class AttributionLogLevel { Info, Verbose };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

class AttributionService {
 public:
  // Logs the start with the token masked; a token that is not 12 lower-case letters or digits
  // is logged as a warning and the SDK stays stopped.
  bool start(const AttributionConfig& config);
  bool started() const { return started_; }
  const AttributionConfig& config() const { return config_; }
  static bool isValidToken(const std::string& token);
  static std::string maskToken(const std::string& token);

 private:
  AttributionConfig config_;
  bool started_ = false;
};

}  // namespace sp
