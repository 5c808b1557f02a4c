// auto.click=S:PATH;...  and the ui.clicks shorthand (PATH@S, PATH#LINK@S taps a link).
#include "app/automation/actions.h"
#include "app/automation/keys.h"

namespace app::automation {

namespace {
void scheduleClick(Automation& a, When when, const std::string& path) {
  // The path is captured by value because the action runs long after the entry it was cut from is
  // gone.
  a.schedule(std::move(when), "click " + path,
             [path](Automation& au) { return click(au.engine(), path); });
}

const KeyRegistration clickKey{
    "auto.click",
    "auto.click=S:PATH;...      click the one live button at PATH (S: see WHEN below)",
    timedEntries([](Automation& a, const When& when, const std::string& path, std::string&) {
      scheduleClick(a, when, path);
      return true;
    })};

const KeyRegistration uiClicks{
    "ui.clicks",
    "ui.clicks=PATH@S;PATH#LINK@S  shorthand: click PATH (or tap its rich-text link) at S s",
    [](const std::string& value, Automation& a, std::string& error) {
      for (const std::string& entry : splitEntries(value)) {
        // The last '@' starts the time, so a path may contain '@' itself. An entry that begins
        // with its only '@' has no path and is refused.
        std::size_t at = entry.rfind('@');
        When when;
        if (at == std::string::npos || at == 0 ||
            !parseWhen(std::string_view(entry).substr(at + 1), when, error)) {
          // Replaces whatever text parseWhen left, so both kinds of bad entry get the same
          // message.
          error = "cannot read \"" + entry + "\" (expected path@seconds)";
          return false;
        }
        std::string target = entry.substr(0, at);
        // The time is already cut off here, and the first '#' ends the path: "Panel/Text#terms@2"
        // becomes path "Panel/Text" and link "terms". A further '#' stays in the link.
        std::size_t hash = target.find('#');
        if (hash == std::string::npos) {
          scheduleClick(a, when, target);
          continue;
        }
        std::string path = target.substr(0, hash), link = target.substr(hash + 1);
        a.schedule(when, "tap link " + link + " of " + path,
                   [path, link](Automation& au) { return tapLink(au.engine(), path, link); });
      }
      return true;
    }};
}  // namespace

}  // namespace app::automation
