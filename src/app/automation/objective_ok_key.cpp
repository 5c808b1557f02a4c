// auto.objectiveOk=S: presses the objective pop-up's OK S s of real time after each load of
// a level scene ("Gameplay" or the arena).
#include <charconv>
#include <cmath>
#include <map>

#include "app/automation/actions.h"
#include "app/automation/keys.h"
#include "career/constants.h"
#include "menus/levels/arena_selection_panel_handler.h"

namespace app::automation {

namespace {

constexpr const char* kOkButton = "GameplayCanvas/ObjectivePanel/ObjectiveOkButton";

const KeyRegistration objectiveOkKey{
    "auto.objectiveOk",
    "auto.objectiveOk=S         press the objective pop-up's OK S s after each level load",
    [](const std::string& value, Automation& a, std::string& error) {
      double seconds = 0.0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (value.empty() || ec != std::errc{} || end != value.data() + value.size() ||
          !std::isfinite(seconds) || seconds < 0) {
        error = "\"" + value + "\" should be a number of seconds";
        return false;
      }
      auto loads = std::make_shared<std::map<std::string, int>>();
      a.engine().activeSceneChanged.add(
          [&a, loads, seconds](const std::string&, const std::string& now) {
            if (now != GlobalStringsContainer::GAMEPLAY &&
                now != ArenaSelectionPanelHandler::kArenaScene)
              return;
            When when;
            when.scene = now;
            when.activation = ++(*loads)[now];
            when.seconds = seconds;
            a.schedule(when, std::string("click ") + kOkButton,
                       [](Automation& au) { return click(au.engine(), kOkButton); });
          });
      return true;
    }};

}  // namespace

}  // namespace app::automation
