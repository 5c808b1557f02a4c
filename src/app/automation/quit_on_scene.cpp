// auto.quitOn=scene:NAME[#N][+S]: S s of real time after the N-th activation of NAME.
#include <charconv>
#include <cmath>

#include "app/automation/quit_conditions.h"

namespace app::automation {

namespace {
const QuitConditionRegistration sceneCondition{
    "scene:NAME[#N][+S]  S s (default 0) after the N-th (default 1st) activation of NAME",
    [](const std::string& value, Automation& a, std::string& error) {
      static constexpr std::string_view kPrefix = "scene:";
      if (value.rfind(kPrefix, 0) != 0) return QuitParse::NotMine;
      std::string_view rest = std::string_view(value).substr(kPrefix.size());
      double seconds = 0.0;
      int n = 1;
      // The delay is cut off before the '#' is looked for, because N must run to the end of what
      // remains. "scene:Gameplay#2+5" gives 5 seconds, then activation 2, then the name
      // "Gameplay".
      std::size_t plus = rest.rfind('+');
      bool ok = true;
      if (plus != std::string_view::npos) {
        std::string_view s = rest.substr(plus + 1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
        ok = !s.empty() && ec == std::errc{} && end == s.data() + s.size() &&
             std::isfinite(seconds) && seconds >= 0;
        rest = rest.substr(0, plus);
      }
      std::size_t hash = rest.rfind('#');
      if (ok && hash != std::string_view::npos) {
        std::string_view s = rest.substr(hash + 1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // Activations count from 1, so "#0" is malformed, as is a number with anything after it.
        ok = !s.empty() && ec == std::errc{} && end == s.data() + s.size() && n >= 1;
        rest = rest.substr(0, hash);
      }
      if (!ok || rest.empty()) {
        error = "\"" + value + "\" should be scene:NAME[#N][+S]";
        return QuitParse::Malformed;
      }
      // rest is only a view of the setting's text; the condition below outlives it and needs its
      // own copy.
      std::string scene(rest);
      // A scene outside the build list is refused at once, so a misspelt name does not leave the
      // run waiting for its budget to end.
      if (a.engine().buildIndexOf(scene) < 0) {
        error = "\"" + value + "\": no scene " + scene + " in the build list";
        return QuitParse::Malformed;
      }
      a.addQuitCondition(value, [scene, n, seconds](Automation& au) {
        // Holds nothing until the N-th activation has happened, which keeps the condition false.
        // The tiny tolerance stops rounding in the sum from putting the quit off by a frame.
        auto t = au.activationTime(scene, n);
        return t && au.now() + 1e-9 >= *t + seconds;
      });
      return QuitParse::Added;
    }};
}  // namespace

}  // namespace app::automation
