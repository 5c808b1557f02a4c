#include "platform/render/virtual_pad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sp::render {

namespace {
// SDL's controller buttons and axes are in the order of PadButton and PadAxis.
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

SDL_Joystick* pad = nullptr;
SDL_JoystickID padId = -1;

bool ready(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    error = "no window: the controller layer is not running";
    return false;
  }
  if (!pad) {
    error = "no virtual controller attached";
    return false;
  }
  return true;
}
}  // namespace

bool VirtualPad::attach(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    error = "no window: the controller layer is not running";
    return false;
  }
  if (pad) {
    error = "a virtual controller is already attached";
    return false;
  }
  // Automation drives it whether or not the window has the focus (a hidden test window never
  // has); a real controller's presses still count only in the window with the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = static_cast<Uint16>(PadButton::Count);
  desc.name = kName;
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error = std::string("cannot attach a virtual controller: ") + SDL_GetError();
    return false;
  }
  pad = SDL_JoystickOpen(index);
  if (!pad) {
    error = std::string("cannot open the virtual controller: ") + SDL_GetError();
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  padId = SDL_JoystickInstanceID(pad);
  return true;
}

bool VirtualPad::detach(std::string& error) {
  if (!ready(error)) return false;
  int count = SDL_NumJoysticks();
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == padId) index = i;
  SDL_JoystickClose(pad);
  pad = nullptr;
  padId = -1;
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
  if (index < 0 || SDL_JoystickDetachVirtual(index) != 0) {
    error = std::string("cannot detach the virtual controller: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool VirtualPad::attached() {
  return pad != nullptr;
}

bool VirtualPad::button(PadButton b, bool down, std::string& error) {
  if (!ready(error)) return false;
  if (SDL_JoystickSetVirtualButton(pad, static_cast<int>(b), down ? 1 : 0) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Queued now: a press and its release in one frame still arrive as two events.
  SDL_JoystickUpdate();
  return true;
}

bool VirtualPad::axis(PadAxis a, float value, std::string& error) {
  if (!ready(error)) return false;
  float v = std::clamp(value, -1.f, 1.f);
  auto raw = static_cast<Sint16>(std::lround(v >= 0 ? v * 32767.f : v * 32768.f));
  if (SDL_JoystickSetVirtualAxis(pad, static_cast<int>(a), raw) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_JoystickUpdate();
  return true;
}

std::string VirtualPad::guid() {
  if (!pad) return "";
  char text[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), text, sizeof text);
  return text;
}

}  // namespace sp::render
