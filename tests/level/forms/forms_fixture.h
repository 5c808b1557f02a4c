#pragma once
// The real game up to the menu, then the "Gameplay" level with a level file that offers the
// flying vehicle and the bike, stepped frame by frame; and a probe of the forms.
#include <string>
#include <vector>

#include "diagnostics/forms_report.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "test_support.h"

namespace sptest {

class FormsLevelTest : public EngineTest {
 protected:
  // Launches and enters the level with the chosen car (true once the robot stands there).
  bool enterLevel(int carIndex = 0, bool flight = true, bool bike = true);
  PlayerManager& pm() { return *PlayerManager::instance(); }
  PlayerStateManager& psm() { return *PlayerStateManager::Instance(); }
  FormsReport& report();
  std::string form() { return report().currentForm(); }
  std::string camera() { return report().drawingCamera(); }
  double now() const { return engine->time().time(); }
  // Frames until `done` holds (or `maxSeconds` pass); the game time then.
  double runUntil(const std::function<bool()>& done, double maxSeconds);

  // What the events said, with their game times.
  struct Heard {
    double time;
    std::string what;
  };
  std::vector<Heard> heard;
  int activePlayerEvents = 0;
};

}  // namespace sptest
