// auto.controller=S:attach;S:BUTTON=down;S:BUTTON=up;S:AXIS=V;S:detach  a game controller made
// in software (SDL's virtual joystick) plugged into the window and played: its presses take
// the whole path a real controller's do (the controller layer and its mapping, hot-plug, the
// controls table, the menu focus). Windowed runs only.
#include <cstdlib>

#include "app/automation/actions.h"
#include "app/automation/keys.h"
#include "platform/render/controls.h"
#include "platform/render/virtual_pad.h"

namespace app::automation {

namespace {

using sp::render::VirtualPad;

const KeyRegistration controllerKey{
    "auto.controller",
    "auto.controller=S:attach|detach|BUTTON=down|up|AXIS=V;...  plug in a virtual game "
    "controller, press its buttons (South, Start, DpadUp...), move its axes (LeftX, LeftY "
    "down-positive, RightTrigger...) to V in [-1, 1], unplug it (windowed runs)",
    timedEntries([](Automation& a, const When& when, const std::string& entry, std::string& error) {
      if (entry == "attach" || entry == "detach") {
        bool on = entry == "attach";
        a.schedule(when, "controller " + entry, [on](Automation&) {
          std::string why;
          bool ok = on ? VirtualPad::attach(why) : VirtualPad::detach(why);
          return ok ? std::string() : why;
        });
        return true;
      }
      std::size_t eq = entry.find('=');
      if (eq == std::string::npos) {
        error = "should be attach, detach, BUTTON=down|up or AXIS=V";
        return false;
      }
      std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
      sp::render::PadButton b;
      sp::render::PadAxis axis;
      bool inverted = false;
      if (sp::render::parsePadButton(name, b)) {
        if (value != "down" && value != "up") {
          error = "a button is down or up";
          return false;
        }
        bool down = value == "down";
        a.schedule(when, "controller " + entry, [b, down](Automation&) {
          std::string why;
          return VirtualPad::button(b, down, why) ? std::string() : why;
        });
        return true;
      }
      if (sp::render::parsePadAxis(name, axis, inverted) && !inverted) {
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        if (value.empty() || *end != '\0' || !(v >= -1.f && v <= 1.f)) {
          error = "an axis takes a number in [-1, 1]";
          return false;
        }
        a.schedule(when, "controller " + entry, [axis, v](Automation&) {
          std::string why;
          return VirtualPad::axis(axis, v, why) ? std::string() : why;
        });
        return true;
      }
      error = "names no controller button or axis";
      return false;
    })};

}  // namespace

}  // namespace app::automation
