#include "app/runner.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/core/engine.h"

namespace app {

namespace {
constexpr double kDefaultUntilSceneBudget = 600.0;

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

int runHeadless(sp::Engine& engine, const Options& o) {
  std::optional<double> seconds = o.seconds;
  if (!o.untilScene.empty() && !seconds && !o.frames) seconds = kDefaultUntilSceneBudget;
  bool reached = false;
  int status = 0;
  while (!engine.isShutDown()) {
    sp::Scene* before = engine.activeScene();
    bool targetActive = !o.untilScene.empty() && before && sameName(before->name(), o.untilScene);
    engine.frame();
    if (engine.isShutDown()) break;
    if (targetActive) {
      reached = true;
      sp::log::info("Reached scene ", o.untilScene, " at frame ", engine.time().frameCount(),
                    ", game time ", engine.time().time(), " s");
      break;
    }
    bool budgetOver = (o.frames && engine.time().frameCount() >= *o.frames) ||
                      (seconds && engine.time().time() + 1e-9 >= *seconds);
    if (budgetOver) break;
  }
  if (!o.untilScene.empty() && !reached) {
    sp::log::error("Scene ", o.untilScene, " was not reached within the budget");
    status = 2;
  }
  return status;
}

}  // namespace app
