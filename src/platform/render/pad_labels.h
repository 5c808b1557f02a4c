#pragma once
// What a controller's buttons are called on the controller in the player's hands: the face
// buttons' letters or symbols by family, the shoulders and the rest. The F1 help names the
// controller bindings with them.
#include <string>
#include <utility>
#include <vector>

#include "platform/render/controls.h"

namespace sp::render {

enum class PadFamily { Xbox, PlayStation, Nintendo };

std::string padButtonLabel(PadButton b, PadFamily family);
const char* padFamilyName(PadFamily family);
// The help's controller rows: (buttons, action) for each binding with controller buttons, and
// the sticks.
std::vector<std::pair<std::string, std::string>> padHelpRows(const Controls& controls,
                                                             PadFamily family);

}  // namespace sp::render
