#pragma once
// SIGTERM and SIGINT end a run through the normal quit path (quit hooks, saves, the dump when
// asked) instead of killing the process where it stands; the exit status is then 128 + the
// signal (143, 130), as a shell reports a process ended by it. A second signal of either kind
// ends the process at once.
namespace sp {
class Engine;
}

namespace app {

void installQuitSignals();
// At a frame start: asks the engine to quit when a signal came. True when it did.
bool quitOnSignal(sp::Engine& engine);

}  // namespace app
