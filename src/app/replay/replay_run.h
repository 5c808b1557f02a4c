#pragma once
// A replay: the recorded frames one by one, each with its frame time and the events the
// recorded run received before it, checked against the recorded state digests.
#include "app/options.h"
#include "app/replay/replay_setup.h"

namespace sp {
class Engine;
}

namespace app::replay {

inline constexpr int kStatusStateDiffers = 5;

// Before the first scene loads, where a recorded run adds its recorder.
void addReplayer(sp::Engine& engine, ReplayStart& start);
// Plays the recording to its end (in a window with --watch) and ends through the quit path.
// Returns the exit status: the recorded run's own, or 5 when the state differed.
int runReplay(sp::Engine& engine, ReplayStart& start, const Options& o);

}  // namespace app::replay
