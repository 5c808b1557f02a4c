// auto.quitOn=SCREEN[+S]: S s of real time after an in-level screen is first shown. While it
// waits for another screen, a level fail ends the run at once (status 3).
#include <charconv>
#include <cmath>

#include "app/automation/quit_conditions.h"
#include "level/screens/ui_manager.h"

namespace app::automation {

namespace {

constexpr const char* kScreens[] = {"pause",     "gamePlay",      "levelComplete",
                                    "levelFail", "rewardedVideo", "rateUsPanel"};

const QuitConditionRegistration screenCondition{
    "SCREEN[+S]  S s (default 0) after the level screen SCREEN (pause, gamePlay, "
    "levelComplete, levelFail, rewardedVideo, rateUsPanel) is first shown",
    [](const std::string& value, Automation& a, std::string& error) {
      std::string_view rest = value;
      double seconds = 0.0;
      std::size_t plus = rest.rfind('+');
      std::string_view name = rest.substr(0, plus);
      bool known = false;
      for (const char* s : kScreens) known = known || name == s;
      // The name is judged before the delay, so a value of another form, such as
      // "scene:Gameplay+5", is passed on to the other parsers. Only a known screen with a bad
      // delay counts as malformed.
      if (!known) return QuitParse::NotMine;
      if (plus != std::string_view::npos) {
        std::string_view s = rest.substr(plus + 1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
        if (s.empty() || ec != std::errc{} || end != s.data() + s.size() ||
            !std::isfinite(seconds) || seconds < 0) {
          error = "\"" + value + "\" should be SCREEN[+S]";
          return QuitParse::Malformed;
        }
      }
      // Shared by the listener, which writes it, and the condition, which reads it; both outlive
      // this call. Negative means the screen has not been shown yet.
      auto shownAt = std::make_shared<double>(-1.0);
      const std::string screen(name);
      UIManager::screenShown().add([&a, shownAt, screen](const std::string& panel) {
        if (panel == screen) {
          // Only the first showing sets the time, so a screen that comes back does not restart the
          // wait: "levelComplete+3" first shown at 40 s holds from 43 s.
          if (*shownAt < 0.0) *shownAt = a.now();
        } else if (panel == "levelFail" && *shownAt < 0.0 && !a.failed()) {
          a.fail("the level failed while waiting for the " + screen + " screen");
        }
      });
      a.addQuitCondition(value, [shownAt, seconds](Automation& au) {
        return *shownAt >= 0.0 && au.now() + 1e-9 >= *shownAt + seconds;
      });
      return QuitParse::Added;
    }};

}  // namespace

}  // namespace app::automation
