/*
 * Plays frames without a window: each pass turns a pending signal into a quit request, then runs
 * one engine frame between the budget's two checks.
 */
#include "app/runner.h"

#include "app/budget.h"
#include "app/quit_signals.h"
#include "platform/core/engine.h"

namespace app {

int runHeadless(sp::Engine& engine, const Options& o) {
  Budget budget(o);
  while (!engine.isShutDown()) {
    quitOnSignal(engine);
    budget.beforeFrame(engine);
    engine.frame();
    if (engine.isShutDown()) break;
    if (budget.afterFrame(engine)) break;
  }
  return budget.finish(engine);
}

}  // namespace app
