#pragma once
// A small window with a message and an OK, for what stops the game before it starts (another
// copy holds the saves). Returns when the player presses a key, clicks or closes it, or after
// `seconds` with no one there; false when no window opens. With `screenshot`, the first frame
// shown is also written there as a PNG.
#include <string>

namespace sp::render {

bool showMessageWindow(const std::string& title, const std::string& text,
                       const std::string& screenshot = "", double seconds = 120.0);

}  // namespace sp::render
