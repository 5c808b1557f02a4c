#pragma once
// When a run ends: a frame count, seconds of game time, or reaching a scene.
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

 private:
  std::optional<long> frames_;
  std::optional<double> seconds_;
  std::string untilScene_;
  bool targetActive_ = false;
  bool reached_ = false;
};

}  // namespace app
