#pragma once
// A game controller made in software (SDL's virtual joystick), seen by the game exactly as a
// plugged-in one: its presses go through the controller layer, its mapping and the window's
// hot-plug events. For automation and tests; a window must be open.
#include <string>

#include "platform/render/window_event.h"

namespace sp::render {

class VirtualPad {
 public:
  // Plugs it in (the window sees a controller added). False, with `error`, without a window
  // or when one is already plugged in.
  static bool attach(std::string& error);
  // Unplugs it (the window sees the controller removed).
  static bool detach(std::string& error);
  static bool attached();
  static bool button(PadButton b, bool down, std::string& error);
  // `value` in [-1, 1] (triggers 0..1); y axes grow downward, as a stick reports them.
  static bool axis(PadAxis a, float value, std::string& error);
  // The device's GUID as the mapping database writes it; empty when not attached.
  static std::string guid();
  static constexpr const char* kName = "Steel Patrol virtual controller";
};

}  // namespace sp::render
