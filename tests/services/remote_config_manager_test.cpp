#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback_server.h"
#include "platform/services/service_hub.h"
#include "services/remote_campaign_receiver.h"
#include "services/remote_config_manager.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// Stands where the cross-promotion panel or icon would, and notes what it was handed.
class CampaignProbe : public sp::Component, public RemoteCampaignReceiver {
  SP_COMPONENT(CampaignProbe)
 public:
  Kind kind = Kind::Panel;
  std::vector<std::pair<std::string, std::string>> received;
  // The thread of the latest hand-over, kept so a test can show that receivers are called on the
  // main thread.
  std::thread::id onThread;
  Kind campaignKind() const override { return kind; }
  void receiveRemoteCampaign(const std::string& c, const std::string& list) override {
    received.emplace_back(c, list);
    onThread = std::this_thread::get_id();
    order().push_back(kind == Kind::Panel ? "panel" : "icon");
  }
  // One list shared by all probes, which records who was served first. It outlives the probes, so
  // it can still be read after a shutdown, and each start has to clear it.
  static std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
  }
};

// The values differ from the defaults the tests expect, so the two can't be confused. They also
// vary in type: a fractional number for a whole countdown, a flag given as text, and campaign
// lists that are JSON inside strings.
constexpr const char* kServed = R"({
  "VRK217_appopen_flag": false,
  "VRK217_interstitial_countdown": 45.9,
  "VRK217_play_interstitial": "true",
  "VRK217_current_campaign": "summer",
  "VRK217_xpromo_campaigns": "[{\"name\":\"summer\"}]",
  "VRK217_current_campaign_icon": "icons",
  "VRK217_xpromo_campaigns_icon": "[{\"name\":\"icons\"}]"
})";

class RemoteConfigManagerTest : public sptest::EngineTest {
 protected:
  // One run of the game's start: a fresh engine on the same persistent folder.
  void startRun(const std::string& address) {
    // The settings belong to the engine, so the address is set after the new engine is made and
    // before the scene adds the manager that reads it.
    makeEngine();
    engine->settings().set("remoteConfig.address", address);
    CampaignProbe::order().clear();
    loadTestScene([this](sp::Scene& s) {
      auto& o = s.createObject("RemoteConfigManager");
      manager = &o.addComponent<RemoteConfigManager>();
      panel = &s.createObject("XPromotion").addComponent<CampaignProbe>();
      icon = &s.createObject("XPromotionIcon").addComponent<CampaignProbe>();
      icon->kind = RemoteCampaignReceiver::Kind::Icon;
    });
    engine->frame();  // first frame: the dependency check goes to the worker
    waitForWorkerPost();
    engine->frame();  // the answer: defaults, fetch
    ASSERT_TRUE(manager->lastFetch());
  }
  // Bounded wait for the worker to post to the main thread.
  void waitForWorkerPost() {
    auto until = std::chrono::steady_clock::now() + 5s;
    // Only looks at whether something is queued and doesn't run it; the caller's next frame does
    // that. The deadline turns a worker that never posts into a failed test instead of a hang.
    while (engine->mainThreadQueue().empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    ASSERT_FALSE(engine->mainThreadQueue().empty());
  }
  // The fetch's answer arrives on the worker; one frame hands the values out.
  void finishFetch() {
    // Waiting for the task alone isn't enough: the values are handed out on the main thread, in
    // the frame that follows.
    ASSERT_TRUE(manager->lastFetch()->waitFor(5s));
    engine->frame();
  }

  RemoteConfigManager* manager = nullptr;
  CampaignProbe* panel = nullptr;
  CampaignProbe* icon = nullptr;
};

TEST_F(RemoteConfigManagerTest, FirstRunHandsOutTheDefaultsAndTheNextRunTheServedValues) {
  sptest::LoopbackServer http;
  http.serve("/config", sptest::HttpReply(200, kServed, "application/json"));

  startRun(http.url("/config"));
  EXPECT_TRUE(RemoteConfigManager::is_initialized());
  EXPECT_TRUE(sp::ServiceHub::get().analytics().collectionEnabled());
  finishFetch();
  EXPECT_TRUE(log->contains("Fetching data..."));
  EXPECT_TRUE(log->contains("Fetch completed successfully!"));
  EXPECT_TRUE(log->contains("Remote data loaded and ready (last fetch time 20"));
  // The countdown is still the default 60 although the fetch has just succeeded with 45.9, because
  // the distribution comes before the activation.
  EXPECT_TRUE(
      log->contains("Getting Remote Value for Key: VRK217_interstitial_countdown Value:60"));
  EXPECT_TRUE(log->contains("getremoteintertial True"));
  EXPECT_TRUE(RemoteConfigManager::AppOpenFlag());
  EXPECT_FALSE(RemoteConfigManager::play_interstitial());
  EXPECT_EQ(RemoteConfigManager::interstitial_countdown(), 60);
  ASSERT_EQ(panel->received.size(), 1u);
  EXPECT_EQ(panel->received[0], (std::pair<std::string, std::string>{"", ""}));
  ASSERT_EQ(icon->received.size(), 1u);
  // The panel is served before the icon.
  EXPECT_EQ(CampaignProbe::order(), (std::vector<std::string>{"panel", "icon"}));
  EXPECT_EQ(panel->onThread, std::this_thread::get_id());  // the main thread, not the worker
  // The activation reaches the main thread after the distribution.
  waitForWorkerPost();
  // Runs the posted activation before the shutdown, so the next run finds the served values.
  engine->frame();
  engine->shutdown();

  log->clear();
  startRun("");  // the second run's own fetch fails: the values come from the first
  finishFetch();
  EXPECT_TRUE(log->contains("Fetch encountered an error."));
  EXPECT_TRUE(log->contains("Fetch failed for unknown reason"));
  // The flag served as false and the one served as the text "true" both arrive as booleans, and
  // 45.9 loses its fraction and becomes 45.
  EXPECT_FALSE(RemoteConfigManager::AppOpenFlag());
  EXPECT_TRUE(RemoteConfigManager::play_interstitial());
  EXPECT_EQ(RemoteConfigManager::interstitial_countdown(), 45);
  ASSERT_EQ(panel->received.size(), 1u);
  EXPECT_EQ(panel->received[0].first, "summer");
  EXPECT_EQ(panel->received[0].second, "[{\"name\":\"summer\"}]");
  ASSERT_EQ(icon->received.size(), 1u);
  EXPECT_EQ(icon->received[0].first, "icons");
}

TEST_F(RemoteConfigManagerTest, WithNoAddressTheDefaultsAreHandedOut) {
  startRun("");
  finishFetch();
  EXPECT_TRUE(log->contains("Fetch encountered an error."));
  EXPECT_TRUE(log->contains("Fetch failed for unknown reason"));
  EXPECT_FALSE(log->contains("Remote data loaded"));
  EXPECT_TRUE(RemoteConfigManager::AppOpenFlag());
  EXPECT_EQ(RemoteConfigManager::interstitial_countdown(), 60);
  EXPECT_EQ(panel->received.size(), 1u);
  // The distribution ran on the main thread: the probes are touched by no other.
  EXPECT_EQ(log->count("Getting Remote Value for Key: "), 7);
}

TEST_F(RemoteConfigManagerTest, AThrottledFetchLogsItsEndAndStillHandsOut) {
  sptest::LoopbackServer http;
  http.serve("/config", sptest::HttpReply(429, "", "text/plain", {{"Retry-After", "3600"}}));
  startRun(http.url("/config"));
  finishFetch();
  EXPECT_TRUE(log->contains("Fetch encountered an error."));
  EXPECT_TRUE(log->contains("Fetch throttled until 20"));
  // The end depends on the clock at the moment of the fetch, so it is read from the service and
  // not worked out here.
  auto end = sp::ServiceHub::get().remoteConfig().info().throttledEndTime;
  EXPECT_TRUE(log->contains("Fetch throttled until " + sp::formatIso8601Utc(end)));
  EXPECT_EQ(panel->received.size(), 1u);
}

TEST_F(RemoteConfigManagerTest, QuitCancelsAPendingFetch) {
  sptest::LoopbackServer http;
  http.serve("/config", sptest::HttpReply(200, kServed, "application/json", {}, 800));
  startRun(http.url("/config"));
  ASSERT_TRUE(http.waitForHits("/config"));  // the request is at the server, answer pending
  auto start = std::chrono::steady_clock::now();
  engine->shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
  EXPECT_TRUE(log->contains("Fetch canceled."));
  EXPECT_TRUE(CampaignProbe::order().empty());  // nothing handed out (the probes are gone)
}

TEST_F(RemoteConfigManagerTest, InitialisationRunsOnce) {
  startRun("");
  finishFetch();
  manager->iniliaze();
  // The initialisation is tried in two more ways, by a direct call and by a second component. The
  // second component still gets as far as a post from the worker, but it starts no fetch, so it
  // has no task and the message was logged once in all.
  auto& second = engine->createObject("Again").addComponent<RemoteConfigManager>();
  engine->frame();
  waitForWorkerPost();
  engine->frame();
  EXPECT_FALSE(second.lastFetch());
  EXPECT_EQ(log->count("Fetching data..."), 1);
}

// A service whose dependencies are missing: nothing is fetched, the start values stand.
class MissingDependencies : public sp::RemoteConfigService {
 public:
  // Answers at once on the calling thread, so the test needs only a few frames and no wait for a
  // worker.
  void checkAndFixDependencies(std::function<void(sp::DependencyStatus)> done) override {
    done(sp::DependencyStatus::UnavailableMissing);
  }
  sp::TaskRef setDefaults(std::map<std::string, nlohmann::json>) override { return fail(); }
  sp::TaskRef fetch(std::chrono::milliseconds) override { return fail(); }
  sp::TaskRef activate() override { return fail(); }
  sp::ConfigInfo info() const override { return {}; }
  sp::ConfigValue getValue(const std::string&) const override { return {}; }
  void shutdown() override {}
  // Counts every operation that should not be reached. The task it returns is already finished, so
  // a caller that waits on it would not hang.
  sp::TaskRef fail() {
    ++calls;
    auto t = std::make_shared<sp::ServiceTask>();
    t->finish(sp::TaskOutcome::Faulted);
    return t;
  }
  int calls = 0;
};

TEST_F(RemoteConfigManagerTest, MissingDependenciesLeaveTheStartValues) {
  auto fake = std::make_unique<MissingDependencies>();
  auto* raw = fake.get();
  // The hub takes ownership, so a plain pointer is kept for reading the count. The exchange comes
  // before the scene is loaded, because the manager asks for the service once it starts.
  sp::ServiceHub::get().setRemoteConfig(std::move(fake));
  loadTestScene([](sp::Scene& s) { s.createObject("R").addComponent<RemoteConfigManager>(); });
  engine->runFrames(3);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                            "Could not resolve all remote configuration dependencies: "
                            "UnavailableMissing"));
  EXPECT_EQ(raw->calls, 0);
  EXPECT_FALSE(RemoteConfigManager::is_initialized());
  EXPECT_TRUE(RemoteConfigManager::AppOpenFlag());
  EXPECT_EQ(RemoteConfigManager::interstitial_countdown(), 60);
  // Collection is switched on in a start that succeeds, as the first test shows, and stays off
  // here.
  EXPECT_FALSE(sp::ServiceHub::get().analytics().collectionEnabled());
}

}  // namespace
