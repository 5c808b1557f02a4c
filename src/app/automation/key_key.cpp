// auto.key=S:KEY;...  a key down for one frame.
#include "app/automation/actions.h"
#include "app/automation/keys.h"

namespace app::automation {

namespace {
const KeyRegistration keyKey{
    "auto.key", "auto.key=S:KEY;...           press KEY (Escape, Space, A, Alpha1...) for a frame",
    timedEntries([](Automation& a, const When& when, const std::string& name, std::string& error) {
      // The name is resolved while the settings are read, so an unknown key stops the
      // configuration instead of failing in mid-run.
      auto key = keyByName(name);
      if (!key) {
        // Only the end of a sentence: timedEntries puts the quoted entry in front of it.
        error = "names no key";
        return false;
      }
      a.schedule(when, "key " + name,
                 [k = *key](Automation& au) { return pressKey(au.engine(), k); });
      return true;
    })};
}  // namespace

}  // namespace app::automation
