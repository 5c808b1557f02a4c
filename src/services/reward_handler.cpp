/*
 * Publishes the handler per engine from its first frame; a handler that starts later replaces the
 * earlier one.
 */
#include "services/reward_handler.h"

namespace {
struct RewardHandlerState {
  sp::Ref<Reward_Handler> instance;
};
sp::PerEngine<RewardHandlerState> rewardHandlerState;
}  // namespace

Reward_Handler* Reward_Handler::instance() {
  return rewardHandlerState->instance.get();
}

void Reward_Handler::onStart() {
  rewardHandlerState->instance = this;
}
