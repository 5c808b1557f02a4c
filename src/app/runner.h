#pragma once
#include "app/options.h"

namespace sp {
class Engine;
}

namespace app {

// Runs frames until a budget ends or the game quits. Returns the process exit status.
int runHeadless(sp::Engine& engine, const Options& options);

}  // namespace app
