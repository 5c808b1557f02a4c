#include "services/my_review_manager.h"

#include "platform/services/service_hub.h"

namespace {
struct State {
  sp::Ref<MyReviewManager> instance;
};
sp::PerEngine<State> gState;
}  // namespace

MyReviewManager* MyReviewManager::instance() {
  return gState->instance.get();
}

void MyReviewManager::onCreate() {
  engine().dontDestroyOnLoad(object());
}

void MyReviewManager::onStart() {
  gState->instance = this;
  auto& prefs = engine().prefs();
  int launches = prefs.getInt("Launching", 0) + 1;
  prefs.setInt("Launching", launches);
  if (launches == 2 || launches == 4 || launches == 8) startRoutine(StartTheReview());
}

void MyReviewManager::ShowTheReview() {
  startRoutine(StartTheReview());
}

sp::Routine MyReviewManager::StartTheReview() {
  auto& store = sp::ServiceHub::of(engine()).storeReview();
  auto request = store.requestReviewFlow();
  // Named awaiters: this compiler destroys a capturing lambda written inside a co_await
  // expression twice, which would release the shared operation one time too many.
  auto requested = sp::waitUntil([request] { return request->isDone; });
  co_await requested;
  if (request->error != 0 || !request->result) co_return;
  auto launch = store.launchReviewFlow(*request->result);
  auto launched = sp::waitUntil([launch] { return launch->isDone; });
  co_await launched;
}
