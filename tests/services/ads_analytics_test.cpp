#include <gtest/gtest.h>
#include <thread>

#include "platform/core/state_dump.h"
#include "platform/services/service_hub.h"
#include "services/analytics_manager.h"
#include "services/custom_ads_manager.h"
#include "services/mediation_settings.h"
#include "services/reward_codes.h"
#include "services/reward_handler.h"
#include "services/yelk_analytics_manager.h"
#include "test_support.h"

namespace {

class AdsAnalyticsTest : public sptest::EngineTest {};

TEST_F(AdsAnalyticsTest, FacadeRequestsReachTheServiceAndShowNothing) {
  auto& hub = sp::ServiceHub::get();
  // The cast is unchecked, so it relies on the engine's default backend being NoAdvertising or a
  // class derived from it.
  auto& none = static_cast<sp::NoAdvertising&>(hub.advertising());
  CustomAdsManager::ShowBannerAd();
  CustomAdsManager::ShowStaticInterstitial();
  CustomAdsManager::ShowCPAd();
  CustomAdsManager::ShowGPEndAd();
  CustomAdsManager::ShowRewardedVideo();
  EXPECT_EQ(none.requests(), 5);
  EXPECT_FALSE(CustomAdsManager::isRewardedVideoLoaded());
  // The request above was counted but no video was watched, so even after several frames the
  // completion event must stay quiet. Otherwise a reward would be given for nothing.
  int completed = 0;
  CustomAdsManager::rewardedVideoCompleted().add([&] { ++completed; });
  engine->runFrames(5);
  EXPECT_EQ(completed, 0);
}

// A backend that has a video and reports it watched from its own thread.
class WatchedAtOnce : public sp::NoAdvertising {
 public:
  bool isRewardedVideoReady() const override { return true; }
  // The thread is joined before returning, so the report has already been made when the caller
  // continues. That lets the test tell a queued delivery from a late report without depending on
  // thread timing.
  void showRewardedVideo(std::function<void()> watched) override {
    std::thread([watched] { watched(); }).join();
  }
};

// The completion event carries no reward of its own: all three listeners are called, and each
// compares its own code with the stored one. Only the edge-revive listener, whose code is 7, may
// add to the list.
TEST_F(AdsAnalyticsTest, AWatchedVideoRewardsOnlyTheListenerWhoseCodeIsStored) {
  sp::ServiceHub::get().setAdvertising(std::make_unique<WatchedAtOnce>());
  std::vector<int> granted;
  for (int code : {reward_codes::kGems, reward_codes::kEdgeRevive, reward_codes::kTurntableItem})
    CustomAdsManager::rewardedVideoCompleted().add([&granted, code] {
      if (reward_codes::isMine(code)) granted.push_back(code);
    });
  reward_codes::request(reward_codes::kEdgeRevive);  // left over from a level
  CustomAdsManager::ShowRewardedVideo();
  // The list is filled on the main thread without a lock, which is sound only because the event
  // waits for the next frame instead of firing on the backend's thread.
  EXPECT_TRUE(granted.empty());  // delivered on the main thread, next frame
  engine->frame();
  EXPECT_EQ(granted, std::vector<int>{reward_codes::kEdgeRevive});
  EXPECT_EQ(engine->prefs().getInt("RewardNo"), 7);  // the code stays stored
}

TEST_F(AdsAnalyticsTest, TheRewardHandlerIsReachableFromItsFirstFrame) {
  loadTestScene([](sp::Scene& s) { s.createObject("Rewards").addComponent<Reward_Handler>(); });
  // Adding the component doesn't publish the instance; its first frame does. Code that runs
  // earlier in the same load must expect null.
  EXPECT_EQ(Reward_Handler::instance(), nullptr);
  engine->frame();
  ASSERT_NE(Reward_Handler::instance(), nullptr);
  // The text was never assigned, so using it throws MissingReference instead of dereferencing
  // null.
  EXPECT_THROW(Reward_Handler::instance()->CarAdText->setText("1/3 Unlock"), sp::MissingReference);
  engine->loadSceneNow("Test");
  EXPECT_EQ(Reward_Handler::instance(), nullptr);  // gone with its scene
}

TEST_F(AdsAnalyticsTest, EndAdWaitsASecondAndMidSceneAdsLog) {
  loadTestScene();
  auto& ads = engine->createObject("Ads").addComponent<CustomAdsManager>();
  ads.GPEndAd();
  EXPECT_TRUE(ads.isCallPending("ShowAdAfterDelay"));
  // The two steps bracket the delay: the call is still pending at 0.95 s and gone at 1.05 s, which
  // allows for frame rounding around one second.
  engine->runGameSeconds(0.95);
  EXPECT_TRUE(ads.isCallPending("ShowAdAfterDelay"));
  engine->runGameSeconds(0.1);
  EXPECT_FALSE(ads.isCallPending("ShowAdAfterDelay"));
  ads.ShowMidScene1Ad();
  ads.ShowMidScene3Ad();
  EXPECT_EQ(log->count("ShowMidScene1Ad"), 1);
  EXPECT_EQ(log->count("ShowMidScene3Ad"), 1);
}

TEST_F(AdsAnalyticsTest, MediationSettingsComeFromTheSettingsAndConsentReachesTheService) {
  makeEngine();
  engine->settings().set("ads.rewardedAdUnitId", "unit-rewarded");
  EXPECT_EQ(MediationSettings::get().rewardedAdUnitId, "unit-rewarded");
  EXPECT_EQ(MediationSettings::get().testDeviceID, "");
  EXPECT_FALSE(MediationSettings::userConsent());
  // One call has two effects: the value can be read back from the settings class and is also
  // passed to the advertising backend.
  MediationSettings::setUserConsent(true);
  EXPECT_TRUE(MediationSettings::userConsent());
  EXPECT_TRUE(static_cast<sp::NoAdvertising&>(sp::ServiceHub::get().advertising()).userConsent());
}

// The value is divided by the step, rounded to the nearest whole number with halves going to the
// even one, and multiplied back. So 30 to 20 is 1.5, which becomes 2 and gives 40, while 50 to 20
// is 2.5, which also becomes 2 and gives 40. A step of 0 can't divide, so the input comes back
// unchanged and the call is logged.
TEST(YelkAnalytics, RoundOffRoundsHalvesToEven) {
  sp::LogCapture log;
  struct Case {
    int i, to, want;
  };
  Case cases[] = {{29, 20, 20}, {30, 20, 40}, {50, 20, 40},   {51, 20, 60},
                  {10, 20, 0},  {-10, 20, 0}, {-30, 20, -40}, {0, 20, 0},
                  {7, 1, 7},    {25, 10, 20}, {35, 10, 40},   {13, 0, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + " to " + std::to_string(c.to));
    EXPECT_EQ(YelkAnalyticsManager::RoundOff(c.i, c.to), c.want);
  }
  EXPECT_TRUE(log.contains("RoundOff(13, 0)"));
}

TEST_F(AdsAnalyticsTest, EventsReachTheServiceAndNumbersLogOneLine) {
  auto& an = sp::ServiceHub::get().analytics();
  // Collection has to be on first, since events logged while it is off are dropped.
  an.setCollectionEnabled(true);
  YelkAnalyticsManager::reportGeneralEvent("LevelProgression", "LevelCompleted", 3);
  YelkAnalyticsManager::reportGeneralEvent("LevelProgression", "Level Failed", "3");
  YelkAnalyticsManager::reportGeneralEvent("PowerupPanel:YesPressed");
  YelkAnalyticsManager::reportGeneralEvent("Ambient", "Speed", 2.5f);
  YelkAnalyticsManager::hudButtonPressed("Fire");
  // Far beyond the range of even a 64-bit integer, so the call must cope with a time that no
  // integer can hold.
  YelkAnalyticsManager::reportTimeAsRobot(1e20f);
  auto events = an.events();
  // One event for each general report; the button press and the robot time add none here.
  ASSERT_EQ(events.size(), 4u);
  // The parameter keeps the caller's type: the number 3 stays an integer and the text "3" stays a
  // string.
  EXPECT_TRUE(events[0].parameters["LevelCompleted"].is_number_integer());
  EXPECT_TRUE(events[1].parameters["Level Failed"].is_string());
  EXPECT_EQ(events[2].name, "PowerupPanel:YesPressed");
  EXPECT_EQ(log->count("Analytics event LevelProgression: LevelCompleted = 3"), 1);
  // Of the four general reports only the two with a number, 3 and 2.5, write this line; the text
  // value and the bare name don't.
  EXPECT_EQ(log->count("Analytics event "), 2);
  EXPECT_TRUE(log->contains("FirePress Reported"));
}

TEST_F(AdsAnalyticsTest, AttributionUsesTheAndroidTokenAndTheBuildsEnvironment) {
  // Both tokens are set and differ, so picking the wrong platform's token would show.
  engine->settings().set("analytics.androidAppToken", "ab12cd34ef56");
  engine->settings().set("analytics.iosAppToken", "zz99yy88xx77");
  loadTestScene([](sp::Scene& s) { s.createObject("Analytics").addComponent<AnalyticsManager>(); });
  engine->frame();
  auto& at = sp::ServiceHub::get().attribution();
  ASSERT_TRUE(at.started());
  EXPECT_EQ(at.config().appToken, "ab12cd34ef56");
  // Expected values follow the build type, so the test holds in development and release builds
  // alike.
  bool dev = sp::App::isDevelopmentBuild();
  EXPECT_EQ(at.config().environment,
            dev ? sp::AttributionEnvironment::Sandbox : sp::AttributionEnvironment::Production);
  EXPECT_EQ(at.config().logLevel,
            dev ? sp::AttributionLogLevel::Verbose : sp::AttributionLogLevel::Info);
}

}  // namespace

namespace {

class AdsBackendTest : public sptest::EngineTest {};

// The rewarded-video path through the facade with each backend, frame by frame.
TEST_F(AdsBackendTest, TheStandInCompletesAVideoAfterOneSecondAndTheDefaultNever) {
  struct Case {
    const char* backend;
    bool ready;
    int completedAfterFiveSeconds;
  };
  for (const Case& c : {Case{"stand-in", true, 1}, Case{"none", false, 0}, Case{"", false, 0}}) {
    SCOPED_TRACE(c.backend);
    TearDown();
    SetUp();
    if (*c.backend) engine->settings().set("ads.backend", c.backend);
    int completed = 0;
    CustomAdsManager::rewardedVideoCompleted().add([&] { ++completed; });
    EXPECT_EQ(CustomAdsManager::isRewardedVideoLoaded(), c.ready);
    engine->runFrames(6);
    CustomAdsManager::ShowRewardedVideo();  // asked between frames 6 and 7, at 0.1 s
    double asked = engine->time().realtimeSinceStartup();
    engine->runFrames(59);  // frame 65: 0.98 s after the request
    EXPECT_LT(engine->time().realtimeSinceStartup(), asked + 1.0);
    EXPECT_EQ(completed, 0);
    engine->frame();  // frame 66: a second has passed
    EXPECT_GE(engine->time().realtimeSinceStartup() + 1e-9, asked + 1.0);
    EXPECT_EQ(completed, c.completedAfterFiveSeconds);
    engine->runFrames(240);
    EXPECT_EQ(completed, c.completedAfterFiveSeconds);

    auto ads = engine->stateDump().dump()["ads"];
    EXPECT_EQ(ads["backend"], *c.backend ? c.backend : "none");
    ASSERT_EQ(ads["requests"].size(), 1u) << ads.dump();
    EXPECT_EQ(ads["requests"][0]["kind"], "rewarded video");
    EXPECT_EQ(ads["requests"][0]["frame"], 6);
    EXPECT_EQ(ads["requestsByKind"]["rewarded video"], 1);
    ASSERT_EQ(ads["completions"].size(), static_cast<std::size_t>(c.completedAfterFiveSeconds));
    if (c.completedAfterFiveSeconds)
      EXPECT_EQ(ads["completions"][0], (nlohmann::json{{"requestFrame", 6}, {"frame", 66}}));
  }
}

TEST_F(AdsBackendTest, TheAnalyticsSectionListsEventsInOrderWithTheirParameters) {
  auto& a = sp::ServiceHub::get().analytics();
  a.logEvent("dropped");  // collection is off
  a.setCollectionEnabled(true);
  a.logEvent("level_start", {{"level", 1}});
  a.logEvent("level_end", {{"level", 1}, {"result", "win"}});
  auto section = engine->stateDump().dump()["analytics"];
  EXPECT_EQ(section["collectionEnabled"], true);
  EXPECT_EQ(
      section["events"],
      (nlohmann::json{{{"name", "level_start"}, {"parameters", {{"level", 1}}}},
                      {{"name", "level_end"}, {"parameters", {{"level", 1}, {"result", "win"}}}}}));
}

}  // namespace
