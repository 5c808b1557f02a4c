#pragma once
#include <cstdint>

// Why the level was last failed.
enum class LevelFailReason : std::int32_t { timeUp = 0, healthDown = 1, carReach = 2 };

const char* levelFailReasonName(LevelFailReason reason);
