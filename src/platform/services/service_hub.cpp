#include "platform/services/service_hub.h"

#include "platform/core/state_dump.h"
#include "platform/services/remote_config_client.h"

namespace sp {

ServiceHub::~ServiceHub() {
  // Covers a hub destroyed without onQuit having run. After a normal quit this is a second call,
  // so shutdown has to accept being repeated.
  if (remoteConfig_) remoteConfig_->shutdown();
}

RemoteConfigService& ServiceHub::remoteConfig() {
  if (!remoteConfig_) {
    Engine& e = Engine::get();
    RemoteConfigOptions o;
    o.address = e.settings().getString("remoteConfig.address");
    o.timeoutSeconds = e.settings().getSeconds("remoteConfig.timeoutSeconds", 30.0);
    o.storePath = e.paths().persistentFile("RemoteConfig.json");
    // The callback holds the queue, not the hub, so the queue has to outlive whatever the client
    // may still post.
    MainThreadQueue* queue = &e.mainThreadQueue();
    o.postToMain = [queue](std::function<void()> fn) { queue->post(std::move(fn)); };
    remoteConfig_ = std::make_unique<RemoteConfigClient>(std::move(o));
  }
  return *remoteConfig_;
}

AnalyticsService& ServiceHub::analytics() {
  if (!analytics_) analytics_ = std::make_unique<AnalyticsService>();
  return *analytics_;
}

AttributionService& ServiceHub::attribution() {
  if (!attribution_) attribution_ = std::make_unique<AttributionService>();
  return *attribution_;
}

StoreReviewService& ServiceHub::storeReview() {
  if (!storeReview_) storeReview_ = std::make_unique<LocalStoreReview>();
  return *storeReview_;
}

AdvertisingService& ServiceHub::advertising() {
  if (!advertising_) {
    std::string backend = Engine::get().settings().getString("ads.backend");
    if (backend == "stand-in") {
      log::info("Advertising: the stand-in backend (every format ready, videos watched in ",
                StandInAdvertising::kVideoSeconds, " s)");
      advertising_ = std::make_unique<StandInAdvertising>();
    } else {
      // Empty and "none" are quiet; another unknown name warns, but still gets an object, so the
      // return below never dereferences null.
      if (!backend.empty() && backend != "none")
        log::warn("Advertising: unknown backend \"", backend, "\"; no advertising");
      advertising_ = std::make_unique<NoAdvertising>();
    }
  }
  return *advertising_;
}

ServiceHub::ServiceHub() {
  Engine& e = Engine::get();
  e.stateDump().addSection("ads", [this] { return advertising().dump(); });
  e.stateDump().addSection("analytics", [this] {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& ev : analytics().events())
      events.push_back({{"name", ev.name}, {"parameters", ev.parameters}});
    return nlohmann::json{{"collectionEnabled", analytics().collectionEnabled()},
                          {"events", events}};
  });
}

void ServiceHub::onFrameStart() {
  // No frame waits on the remote configuration: a server that accepts and never answers
  // would hold every frame (and the quit a signal asks for) for the whole timeout. Its answer
  // reaches the main thread through the queue whenever it comes.
  if (advertising_) advertising_->update(Engine::get().time().realtimeSinceStartup());
}

void ServiceHub::onQuit() {
  if (remoteConfig_) remoteConfig_->shutdown();
}

}  // namespace sp
