#pragma once
// The store's in-app review service. The local stand-in logs each request and completes it
// without showing anything; whether a dialog appears is always the store's decision.
#include <memory>
#include <string>

namespace sp {

struct ReviewInfo {
  std::string token;
};

// An asynchronous store call, polled by the routine that waits for it.
struct ReviewOperation {
  bool isDone = false;
  int error = 0;  // 0: no error
  std::shared_ptr<ReviewInfo> result;
};

class StoreReviewService {
 public:
  virtual ~StoreReviewService() = default;
  virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info) = 0;
};

class LocalStoreReview : public StoreReviewService {
 public:
  std::shared_ptr<ReviewOperation> requestReviewFlow() override;
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewInfo& info) override;
  // Makes the next requests answer with this error code (0 clears it).
  void failRequestsWith(int error) { error_ = error; }
  int requests() const { return requests_; }
  int launches() const { return launches_; }

 private:
  int error_ = 0;
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace sp
