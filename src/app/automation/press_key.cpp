// auto.press=S:PATH=down|up;...  pointer down or up at an on-screen button's centre.
#include "app/automation/actions.h"
#include "app/automation/keys.h"

namespace app::automation {

namespace {
const KeyRegistration pressKeyReg{
    "auto.press", "auto.press=S:PATH=down|up;...  press or release the pointer at PATH's centre",
    timedEntries([](Automation& a, const When& when, const std::string& rest, std::string& error) {
      // The last '=' separates the path from the direction. With no '=' at all, what stays empty
      // and fails the test below, so substr never sees a missing position.
      std::size_t eq = rest.rfind('=');
      std::string what = eq == std::string::npos ? "" : rest.substr(eq + 1);
      if (eq == 0 || (what != "down" && what != "up")) {
        error = "should end in PATH=down or PATH=up";
        return false;
      }
      std::string path = rest.substr(0, eq);
      // Each entry is one half of a press, so holding a button for a second takes two:
      // "2:HUD/Fire=down;3:HUD/Fire=up".
      bool down = what == "down";
      a.schedule(when, (down ? "press " : "release ") + path,
                 [path, down](Automation& au) { return press(au.engine(), path, down); });
      return true;
    })};
}  // namespace

}  // namespace app::automation
