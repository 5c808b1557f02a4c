#pragma once
// The windowed run: the window, real-time frames (fixed ones for screenshots), drawing and
// the timing report.
#include <string>
#include <vector>

#include "app/frame_times.h"
#include "app/options.h"

namespace sp {
class Engine;
}

namespace app {

// A display answers and the build can open a window there.
bool canOpenWindow();
// A message box before the game window opens (a second copy's refusal); waits for the player.
bool showStartMessage(const std::string& text, const std::string& screenshot);

struct TimingReport {
  long frames = 0;
  double seconds = 0.0;
  double fps = 0.0;
  double frameMs = 0.0;
  double updateMs = 0.0;
  double drawMs = 0.0;
  double worstFrameMs = 0.0;
  std::vector<SceneTiming> scenes;  // each scene on its own
};

// Runs frames in a window until a budget ends or the game quits. Returns the exit status
// (1 when no window opens), always through the quit path. `report` receives the timing of the
// frames run.
int runWindowed(sp::Engine& engine, const Options& options, TimingReport* report = nullptr);

}  // namespace app
