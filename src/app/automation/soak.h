#pragma once
// Pieces of the soak run that need no bot: the process's memory, the level screen's highest
// unlocked level.
#include <string>

#include "platform/core/engine.h"

namespace app::automation {

// Stands for the level screen's highest unlocked level in a menu plan.
inline constexpr const char* kHighestLevel = "<highest unlocked level>";

// The process's resident memory from /proc/self/statm, in bytes (-1 when unreadable).
long residentBytes();
// The path of the highest clickable button of the dump's menu.levelScreen ("" when none is).
std::string highestLevelButton(const nlohmann::json& dump);

}  // namespace app::automation
