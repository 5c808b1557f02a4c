/*
 * Answers review requests locally: both calls return an operation already marked done, so a caller
 * that polls finishes at its first check.
 */
#include "platform/services/store_review.h"

#include "platform/core/log.h"

namespace sp {

std::shared_ptr<ReviewOperation> LocalStoreReview::requestReviewFlow() {
  ++requests_;
  auto op = std::make_shared<ReviewOperation>();
  op->isDone = true;
  op->error = error_;
  // On an error the result stays null. Failed requests still use up a number: after one failure,
  // the next token is "review-2".
  if (error_ == 0)
    op->result = std::make_shared<ReviewInfo>(ReviewInfo{"review-" + std::to_string(requests_)});
  log::info("Store review: review flow requested",
            error_ ? " (error " + std::to_string(error_) + ")" : "");
  return op;
}

std::shared_ptr<ReviewOperation> LocalStoreReview::launchReviewFlow(const ReviewInfo& info) {
  ++launches_;
  auto op = std::make_shared<ReviewOperation>();
  op->isDone = true;
  log::info("Store review: review flow launched (", info.token, "); no dialog in this build");
  return op;
}

}  // namespace sp
