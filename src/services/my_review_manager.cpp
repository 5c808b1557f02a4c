/*
 * Asks for a store review in two steps: a review request, then the launch of the dialog with the
 * result of that request. Start-up counts launches in the preferences and runs the routine at
 * chosen counts, while ShowTheReview runs it on demand.
 */
#include "services/my_review_manager.h"

#include "platform/services/service_hub.h"

namespace {
struct MyReviewManagerState {
  sp::Ref<MyReviewManager> instance;
};
sp::PerEngine<MyReviewManagerState> myReviewManagerState;
}  // namespace

MyReviewManager* MyReviewManager::instance() {
  return myReviewManagerState->instance.get();
}

void MyReviewManager::onCreate() {
  engine().dontDestroyOnLoad(object());
}

void MyReviewManager::onStart() {
  myReviewManagerState->instance = this;
  auto& prefs = engine().prefs();
  // A missing key reads as 0, so the first start stores 1 and asks for nothing.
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
  auto* pending = request.get();  // the local keeps it alive; the wait captures a pointer
  co_await sp::waitUntil([pending] { return pending->isDone; });
  // A failed request, or one without a result, ends the routine before the result is dereferenced.
  if (request->error != 0 || !request->result) co_return;
  auto launch = store.launchReviewFlow(*request->result);
  auto* launching = launch.get();
  co_await sp::waitUntil([launching] { return launching->isDone; });
}
