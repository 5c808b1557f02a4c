// auto.key=S:KEY;...  a key down for one frame.
#include "app/automation/actions.h"
#include "app/automation/keys.h"

namespace app::automation {

namespace {
const KeyRegistration keyKey{
    "auto.key", "auto.key=S:KEY;...           press KEY (Escape, Space, A, Alpha1...) for a frame",
    [](const std::string& value, Automation& a, std::string& error) {
      for (const std::string& entry : splitEntries(value)) {
        When when;
        std::string name;
        if (!splitWhen(entry, when, name, error)) return false;
        auto key = keyByName(name);
        if (!key) {
          error = "\"" + entry + "\" names no key";
          return false;
        }
        a.schedule(when, "key " + name,
                   [k = *key](Automation& au) { return pressKey(au.engine(), k); });
      }
      return true;
    }};
}  // namespace

}  // namespace app::automation
