/*
 * Decides when a run is over and which exit status it leaves. A run loop brackets every engine
 * frame: beforeFrame notes whether the target scene is active going in, and afterFrame ends the
 * run on that note or on a spent frame or time budget. finish comes last, once, and combines what
 * the run still waited for with the status of the quit.
 */
#include "app/budget.h"

#include <algorithm>
#include <cctype>

#include "app/automation/automation.h"
#include "platform/core/engine.h"

namespace app {

namespace {
constexpr double kDefaultUntilSceneBudget = 600.0;

// Ignores case. The sizes are compared first because this form of std::equal reads as many
// characters of b as a has, and the casts keep std::tolower defined for negative char values.
bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

Budget::Budget(const Options& o)
    : frames_(o.frames), seconds_(o.seconds), untilScene_(o.untilScene) {
  // Either explicit limit switches the default off: with --frames 100, only those 100 frames bound
  // the wait for the scene.
  if (!untilScene_.empty() && !seconds_ && !frames_) seconds_ = kDefaultUntilSceneBudget;
}

void Budget::beforeFrame(sp::Engine& engine) {
  sp::Scene* s = engine.activeScene();
  // Sampled before the frame, so a scene that becomes active during frame 50 ends the run after
  // frame 51, once it has had a frame of its own.
  targetActive_ = !untilScene_.empty() && s && sameName(s->name(), untilScene_);
}

bool Budget::afterFrame(sp::Engine& engine) {
  if (targetActive_) {
    reached_ = true;
    sp::log::info("Reached scene ", untilScene_, " at frame ", engine.time().frameCount(),
                  ", game time ", engine.time().time(), " s");
    return true;
  }
  // A limit of 0 still lets one frame run, as the test comes after it. The 1e-9 absorbs rounding
  // that would leave the clock a hair short of the limit.
  return (frames_ && engine.time().frameCount() >= *frames_) ||
         (seconds_ && engine.time().realtimeSinceStartup() + 1e-9 >= *seconds_);
}

bool Budget::missedScene() {
  if (untilScene_.empty() || reached_) return false;
  sp::log::error("Scene ", untilScene_, " was not reached within the budget");
  return true;
}

int Budget::finish(sp::Engine& engine, int doneStatus) {
  bool waiting = missedScene();
  if (auto* a = engine.system<automation::Automation>()) {
    for (const auto& what : a->waitingFor()) {
      sp::log::error("automation: the budget ended before ", what);
      waiting = true;
    }
  }
  int status = waiting ? automation::kStatusBudgetEnded : doneStatus;
  if (engine.isShutDown()) {
    // The game quit on its own: its status stands unless the run still waited for something.
    int own = engine.app().exitStatus();
    // A nonzero status of the game's own wins even over a missed target, while a 0 gives way to
    // the status worked out above.
    return own == 0 ? status : own;
  }
  engine.app().requestQuit(status);
  engine.shutdown();
  return engine.app().exitStatus();
}

}  // namespace app
