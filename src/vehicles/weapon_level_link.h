#pragma once
// What the weapons read from the level manager: its game-over notice and the minigun templates.
#include "platform/core/engine.h"

namespace weapon_level {
sp::Event<>& gameOverEvent();
sp::TemplateRef minigunDefault();
sp::TemplateRef minigunUpgraded();
}  // namespace weapon_level
