#include "services/reward_handler.h"

namespace {
struct State {
  sp::Ref<Reward_Handler> instance;
};
sp::PerEngine<State> gState;
}  // namespace

Reward_Handler* Reward_Handler::instance() {
  return gState->instance.get();
}

void Reward_Handler::onStart() {
  gState->instance = this;
}
