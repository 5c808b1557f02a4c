#pragma once
// Where game code reaches the outside services of one engine. Each is made on first use from
// the settings; tests may put their own in first.
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/advertising.h"
#include "platform/services/analytics.h"
#include "platform/services/remote_config.h"
#include "platform/services/store_review.h"

namespace sp {

class ServiceHub : public EngineSystem {
 public:
  static ServiceHub& of(Engine& engine) { return engine.getOrAddSystem<ServiceHub>(); }
  static ServiceHub& get() { return of(Engine::get()); }
  // Adds the "ads" and "analytics" sections of the state dump.
  ServiceHub();
  ~ServiceHub() override;

  // Settings: "remoteConfig.address" (empty: no server), "remoteConfig.timeoutSeconds"
  // (default 30). Its store is "RemoteConfig.json" in the persistent folder.
  RemoteConfigService& remoteConfig();
  AnalyticsService& analytics();
  AttributionService& attribution();
  StoreReviewService& storeReview();
  // Setting "ads.backend": "stand-in" for the stand-in, otherwise no advertising.
  AdvertisingService& advertising();

  void setRemoteConfig(std::unique_ptr<RemoteConfigService> s) { remoteConfig_ = std::move(s); }
  void setStoreReview(std::unique_ptr<StoreReviewService> s) { storeReview_ = std::move(s); }
  void setAdvertising(std::unique_ptr<AdvertisingService> s) { advertising_ = std::move(s); }

  // Headless runs repeat exactly: every remote-configuration call made in one frame has
  // answered (bounded by its time-out) before the main-thread queue is drained in the next.
  void onFrameStart() override;
  // Cancels a pending fetch and joins the worker before the scenes go.
  void onQuit() override;

 private:
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<AttributionService> attribution_;
  std::unique_ptr<StoreReviewService> storeReview_;
  std::unique_ptr<AdvertisingService> advertising_;
};

}  // namespace sp
