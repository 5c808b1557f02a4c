#include "app/quit_signals.h"

#include <signal.h>

#include "platform/core/engine.h"

namespace app {

namespace {
volatile sig_atomic_t received = 0;

void onSignal(int sig) {
  received = sig;
  // The next one is not caught: a run that does not get to its quit can still be stopped.
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}
}  // namespace

void installQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = &onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool quitOnSignal(sp::Engine& engine) {
  const int sig = received;
  if (sig == 0 || engine.app().quitRequested()) return false;
  sp::log::info("Quitting on signal ", sig == SIGTERM ? "SIGTERM" : "SIGINT");
  engine.app().requestQuit(128 + sig);
  return true;
}

}  // namespace app
