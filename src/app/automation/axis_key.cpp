// auto.axis=S:NAME=V;...  hold a virtual axis from S on; NAME=V,D lets it go after D s.
#include <charconv>
#include <cmath>

#include "app/automation/actions.h"
#include "app/automation/keys.h"

namespace app::automation {

namespace {
bool axisNumber(std::string_view text, double& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size() &&
         std::isfinite(out);
}

const KeyRegistration axisKey{
    "auto.axis", "auto.axis=S:NAME=V[,D];...  hold axis NAME at V (for D s of real time, then 0)",
    timedEntries([](Automation& a, const When& when, const std::string& rest, std::string& error) {
      std::size_t eq = rest.rfind('=');
      std::string_view v = eq == std::string::npos ? "" : std::string_view(rest).substr(eq + 1);
      std::size_t comma = v.find(',');
      double level = 0.0, duration = -1.0;
      bool ok = eq != std::string::npos && eq > 0 && axisNumber(v.substr(0, comma), level);
      if (ok && comma != std::string_view::npos)
        ok = axisNumber(v.substr(comma + 1), duration) && duration >= 0.0;
      if (!ok) {
        error = "should be S:NAME=V or S:NAME=V,D";
        return false;
      }
      holdAxis(a, when, rest.substr(0, eq), static_cast<float>(level),
               duration < 0 ? std::nullopt : std::optional<double>(duration));
      return true;
    })};
}  // namespace

}  // namespace app::automation
