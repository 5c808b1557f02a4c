#pragma once
#include "app/options.h"

namespace sp {
class Engine;
}

namespace app {

// Runs frames until a budget ends or the game quits, always ending through the quit path.
// Returns the process exit status.
int runHeadless(sp::Engine& engine, const Options& options);

}  // namespace app
