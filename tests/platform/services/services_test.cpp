/*
 * Exercises the services reached through ServiceHub on a running engine: attribution, analytics,
 * advertising, store review and remote config. The tests go through the hub's references and check
 * results on the service itself or in the captured log. The remote config address is left empty,
 * so its fetch ends in an error without a server.
 */
#include <gtest/gtest.h>

#include "platform/services/service_hub.h"
#include "test_support.h"

namespace {

class ServicesTest : public sptest::EngineTest {};

TEST_F(ServicesTest, AttributionChecksAndMasksItsToken) {
  auto& a = sp::ServiceHub::get().attribution();
  struct Case {
    std::string token;
    bool valid;
  };
  // The accepted token has twelve lower-case letters and digits; capitals, eleven characters, a
  // hyphen or an empty text are refused.
  Case cases[] = {{"ab12cd34ef56", true},
                  {"AB12cd34ef56", false},
                  {"ab12cd34ef5", false},
                  {"ab12cd34ef5-", false},
                  {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(a.start({c.token, sp::AttributionEnvironment::Production}), c.valid);
    // A refused start also clears the state of the one before: the first case leaves started()
    // true, the second must turn it false.
    EXPECT_EQ(a.started(), c.valid);
  }
  a.start({"ab12cd34ef56", sp::AttributionEnvironment::Sandbox, sp::AttributionLogLevel::Verbose});
  // Two characters stay at each end of the twelve, leaving eight stars.
  EXPECT_TRUE(
      log->contains("Attribution started (token ab********56, environment sandbox, log "
                    "level verbose)"));
  EXPECT_FALSE(log->contains("ab12cd34ef56"));
}

TEST_F(ServicesTest, AnalyticsKeepsEventsOnlyWhileCollecting) {
  auto& an = sp::ServiceHub::get().analytics();
  an.logEvent("early");
  an.setCollectionEnabled(true);
  an.logEvent("InGame", {{"EnemyKilled", 1}});
  ASSERT_EQ(an.events().size(), 1u);
  EXPECT_EQ(an.events()[0].name, "InGame");
  EXPECT_EQ(an.events()[0].parameters["EnemyKilled"], 1);
}

TEST_F(ServicesTest, DefaultBackendsShowNothingAndCompleteReviews) {
  auto& hub = sp::ServiceHub::get();
  auto& ads = hub.advertising();
  EXPECT_FALSE(ads.isRewardedVideoReady());
  bool watched = false;
  ads.showRewardedVideo([&] { watched = true; });
  engine->runFrames(3);
  EXPECT_FALSE(watched);

  // The cast holds only while the default backend is a LocalStoreReview, whose failRequestsWith()
  // is needed below.
  auto& review = static_cast<sp::LocalStoreReview&>(hub.storeReview());
  auto op = review.requestReviewFlow();
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(op->error, 0);
  ASSERT_TRUE(op->result);
  EXPECT_TRUE(review.launchReviewFlow(*op->result)->isDone);
  review.failRequestsWith(3);
  EXPECT_EQ(review.requestReviewFlow()->error, 3);
  EXPECT_TRUE(log->contains("Store review: review flow requested"));
}

TEST_F(ServicesTest, RemoteConfigComesFromTheSettingsAndStopsAtQuit) {
  engine->settings().set("remoteConfig.address", "");
  auto& rc = sp::ServiceHub::get().remoteConfig();
  auto task = rc.fetch(std::chrono::milliseconds(1));
  ASSERT_TRUE(task->waitFor(std::chrono::seconds(5)));
  EXPECT_EQ(rc.info().lastFetchFailureReason, sp::FetchFailureReason::Error);
  engine->shutdown();
  // rc is still used after shutdown(), so the hub has to keep the client object alive past that
  // point.
  EXPECT_EQ(rc.fetch(std::chrono::milliseconds(1))->outcome(), sp::TaskOutcome::Canceled);
}

}  // namespace
