#pragma once
// What a bot run did, in a few lines for a person: the levels it played, kills, score, time
// and the health it had left. Read from the quit dump, so it says what the run saw.
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// Empty when the run had no bot.
std::string demoSummary(const nlohmann::json& dump);

}  // namespace app
