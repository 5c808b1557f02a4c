#include "app/demo_summary.h"

#include <cstdio>

namespace app {

namespace {
std::string format(const char* pattern, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}
double summaryNumber(const nlohmann::json& j, const char* key, double fallback = 0.0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}
}  // namespace

std::string demoSummary(const nlohmann::json& dump) {
  if (!dump.is_object() || !dump.contains("autoplay") || !dump["autoplay"].is_object()) return "";
  const nlohmann::json& bot = dump["autoplay"];
  const nlohmann::json level = dump.contains("level") && dump["level"].is_object()
                                   ? dump["level"]
                                   : nlohmann::json::object();
  const std::string result = bot.value("result", "running");
  std::string out;
  if (bot.contains("soak") && bot["soak"].is_object()) {
    const nlohmann::json& s = bot["soak"];
    out += format("Levels: %d played, %d won, %d failed\n", s.value("levelsPlayed", 0),
                  s.value("levelsWon", 0), s.value("levelsFailed", 0));
  } else {
    out += format("Level: career level %d, %s\n", bot.value("level", 1), result.c_str());
  }
  out += format("Kills: %d\n", bot.value("kills", 0));
  const nlohmann::json hud = level.value("hud", nlohmann::json::object());
  // The HUD's counter reads "600 / 400": the score and the level's target.
  const std::string counter = hud.value("inGameScoreText", "");
  const auto slash = counter.find('/');
  const auto target =
      slash == std::string::npos ? std::string::npos : counter.find_first_not_of(' ', slash + 1);
  if (target != std::string::npos)
    out += format("Score: %d of %s to win\n", level.value("collectedScore", 0),
                  counter.substr(target).c_str());
  else
    out += format("Score: %d\n", level.value("collectedScore", 0));
  if (bot.contains("winGameTime") && bot["winGameTime"].is_number())
    out += format("Time: %.1f s of game time to the win (%.1f s in all)\n",
                  bot["winGameTime"].get<double>(), summaryNumber(dump, "gameTime"));
  else
    out += format("Time: %.1f s of game time\n", summaryNumber(dump, "gameTime"));
  double health = bot.contains("healthLeft") && bot["healthLeft"].is_number()
                      ? bot["healthLeft"].get<double>()
                      : summaryNumber(level, "currentHealth", -1.0);
  if (health >= 0) out += format("Health left: %.0f\n", health);
  return out;
}

}  // namespace app
