#pragma once
// The properties each reader must keep for any input, shared by the libFuzzer targets (clang,
// the fuzz preset) and the regression test that replays tests/fuzz-regressions/ in every build.
// Each returns "" when the property holds, else what broke.
#include <cstddef>
#include <cstdint>
#include <string>

namespace spfuzz {

// Property list: what reads, written and read back, is an equal table (reals bit for bit).
std::string checkPlist(const std::uint8_t* data, std::size_t size);
// Coins and gems: accepted values, encoded and read again, are unchanged.
std::string checkNrbf(const std::uint8_t* data, std::size_t size);
// JSON readers; the first byte picks one: 0 settings, 1 controls, 2 "GameState" records,
// 3 campaign lists, 4 preference file, 5 remote-configuration cache. Each reads or logs a
// failure and never throws; what it reads, written and read again, is equal.
std::string checkJson(const std::uint8_t* data, std::size_t size);
// Zip: published into a fresh folder with the real caps; nothing outside "CP Plugin/", no
// link, no staging folder left, and the complete set or nothing.
std::string checkZip(const std::uint8_t* data, std::size_t size);
// Pictures: the decoder keeps to its dimension cap.
std::string checkPicture(const std::uint8_t* data, std::size_t size);

// Shipped data (fuzz_content_checks.cpp): the city file (city.json, arena.json), the level
// tuning and combat line-up (levels.json, arena.json), the missions, the city's life; then
// scenario scripts and --set settings. None throws, and what each reads keeps to its ranges.
std::string checkCity(const std::uint8_t* data, std::size_t size);
std::string checkLevel(const std::uint8_t* data, std::size_t size);
std::string checkMission(const std::uint8_t* data, std::size_t size);
std::string checkCityLife(const std::uint8_t* data, std::size_t size);
std::string checkScript(const std::uint8_t* data, std::size_t size);
std::string checkSettings(const std::uint8_t* data, std::size_t size);

// The check of a target by its name ("plist", "nrbf", "json", "zip", "picture", "city", "level",
// "mission", "life", "script", "settings"), or null.
using Check = std::string (*)(const std::uint8_t*, std::size_t);
Check checkNamed(const std::string& target);

// Log lines are many and expected while fuzzing: keep only errors from going to stderr.
void quietLogs();

}  // namespace spfuzz
