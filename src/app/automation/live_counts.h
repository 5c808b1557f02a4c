#pragma once
// The "liveCounts" dump section: what a long run must not let pile up (scene objects and their
// components, pending delayed calls, running routines, tweens, physics bodies, navigation
// agents, sound sources).
#include "platform/core/engine.h"

namespace app::automation {

nlohmann::json liveCounts(sp::Engine& engine);
void addLiveCountsSection(sp::Engine& engine);

}  // namespace app::automation
