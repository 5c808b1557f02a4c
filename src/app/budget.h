#pragma once
// When a run ends: a frame count, seconds of real time, or reaching a scene. Seconds count
// unscaled time, so a screen that holds the game at a time scale near 0 still ends.
#include <optional>
#include <string>

#include "app/options.h"

namespace sp {
class Engine;
}

namespace app {

class Budget {
 public:
  explicit Budget(const Options& o);
  void beforeFrame(sp::Engine& engine);
  // True when the run should end after this frame.
  bool afterFrame(sp::Engine& engine);
  // --until-scene was given and the scene was not reached (logged once).
  bool missedScene();
  // Ends the run through the quit path (unless the game already quit): status 2 when the run
  // still waited for something (the --until-scene target, an auto.quitOn, scheduled actions),
  // else `doneStatus` or the status the game quit with. Returns the exit status.
  int finish(sp::Engine& engine, int doneStatus = 0);

 private:
  std::optional<long> frames_;
  std::optional<double> seconds_;
  std::string untilScene_;
  bool targetActive_ = false;
  bool reached_ = false;
};

}  // namespace app
