#pragma once
// The level's enemy templates by kind: "robot" (a creature-driven robot, 300 points) and
// "mech" (a bigger, tougher one). Unknown kinds give none (logged).
#include <string>

#include "platform/core/template.h"

namespace scenes::gameplay {

sp::TemplateRef enemyTemplate(const std::string& kind);

}  // namespace scenes::gameplay
