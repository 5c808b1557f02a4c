// auto.key=S:KEY[=down|up];...  a key down for one frame, or held and released.
// auto.pad=S:BUTTON[=down|up];...  the same for a gamepad button.
// Both take the window's path: the controls table's action and the active form's widget.
#include "app/automation/actions.h"
#include "app/automation/keys.h"
#if SP_HAS_WINDOW_INPUT
#include "platform/render/controls.h"
#include "platform/render/window_input.h"
#endif

namespace app::automation {

namespace {

// "NAME", "NAME=down" or "NAME=up".
bool splitHow(const std::string& entry, std::string& name, KeyPress& how, std::string& error) {
  std::size_t eq = entry.rfind('=');
  name = entry.substr(0, eq);
  how = KeyPress::Tap;
  if (eq == std::string::npos) return true;
  std::string what = entry.substr(eq + 1);
  if (what != "down" && what != "up") {
    error = "should be NAME, NAME=down or NAME=up";
    return false;
  }
  how = what == "down" ? KeyPress::Down : KeyPress::Up;
  return true;
}

const char* verb(KeyPress how) {
  return how == KeyPress::Tap ? "" : (how == KeyPress::Down ? " down" : " up");
}

const KeyRegistration keyKey{
    "auto.key",
    "auto.key=S:KEY[=down|up];...  press KEY (Escape, Space, T, Alpha1...) for a frame, or hold it",
    timedEntries([](Automation& a, const When& when, const std::string& entry, std::string& error) {
      std::string name;
      KeyPress how;
      if (!splitHow(entry, name, how, error)) return false;
      auto key = keyByName(name);
      if (!key) {
        error = "names no key";
        return false;
      }
      a.schedule(when, "key " + name + verb(how),
                 [k = *key, how](Automation& au) { return pressKey(au.engine(), k, how); });
      return true;
    })};

#if SP_HAS_WINDOW_INPUT
const KeyRegistration padKey{
    "auto.pad",
    "auto.pad=S:BUTTON[=down|up];...  press a gamepad button (South, East, West, North, "
    "LeftShoulder, DpadUp...) for a frame, or hold it",
    timedEntries([](Automation& a, const When& when, const std::string& entry, std::string& error) {
      std::string name;
      KeyPress how;
      if (!splitHow(entry, name, how, error)) return false;
      sp::render::PadButton b;
      if (!sp::render::parsePadButton(name, b)) {
        error = "names no pad button";
        return false;
      }
      a.schedule(when, "pad " + name + verb(how), [b, how](Automation& au) {
        auto& w = sp::render::WindowInput::of(au.engine());
        if (how == KeyPress::Tap)
          w.tapPadButton(b);
        else
          w.padButton(b, how == KeyPress::Down);
        return std::string();
      });
      return true;
    })};
#endif

}  // namespace

}  // namespace app::automation
