#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "loopback_server.h"
#include "platform/core/main_thread_queue.h"
#include "platform/io/files.h"
#include "platform/services/remote_config_client.h"
#include "test_support.h"

namespace {

using namespace std::chrono_literals;

// Clients from make() share one store path and post their main-thread work to queue, which the
// test thread empties through drain(). They are locals of the tests, so they go before the folder,
// queue and log they use.
class RemoteConfigClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<sp::RemoteConfigClient> make(std::string address, double timeout = 5.0) {
    sp::RemoteConfigOptions o;
    o.address = std::move(address);
    o.timeoutSeconds = timeout;
    o.storePath = dir.file("RemoteConfig.json");
    o.postToMain = [this](std::function<void()> fn) { queue.post(std::move(fn)); };
    return std::make_unique<sp::RemoteConfigClient>(std::move(o));
  }
  void drain() {
    queue.drain([](std::exception_ptr) {});
  }
  sptest::TempDir dir;
  sp::MainThreadQueue queue;
  sp::LogCapture log;
};

TEST_F(RemoteConfigClientTest, ServedValuesBecomeActiveOnlyAfterActivationReachesTheMainThread) {
  sptest::LoopbackServer http;
  http.serve("/config",
             sptest::HttpReply(200, R"({"flag": false, "count": 45.9, "name": "spring"})",
                               "application/json"));
  auto rc = make(http.url("/config"));
  ASSERT_TRUE(rc->setDefaults({{"flag", true}, {"count", 60}, {"other", "x"}})->waitFor(5s));
  auto before = std::chrono::system_clock::now();
  auto task = rc->fetch(1ms);
  ASSERT_TRUE(task->waitFor(5s));
  EXPECT_EQ(task->outcome(), sp::TaskOutcome::Completed);
  auto info = rc->info();
  EXPECT_EQ(info.lastFetchStatus, sp::LastFetchStatus::Success);
  EXPECT_GE(info.fetchTime, before - 1s);

  // Fetched, not active: the defaults still answer.
  EXPECT_TRUE(rc->getValue("flag").booleanValue());
  EXPECT_EQ(rc->getValue("flag").source(), sp::ValueSource::Default);
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  EXPECT_TRUE(rc->getValue("flag").booleanValue());  // the swap waits for the main thread
  drain();
  EXPECT_FALSE(rc->getValue("flag").booleanValue());
  EXPECT_EQ(rc->getValue("flag").source(), sp::ValueSource::Remote);
  EXPECT_DOUBLE_EQ(rc->getValue("count").doubleValue(), 45.9);
  EXPECT_EQ(rc->getValue("other").stringValue(), "x");
  EXPECT_EQ(rc->getValue("missing").source(), sp::ValueSource::Static);

  // The next run starts with them active, whatever its own fetch does.
  rc.reset();
  // With no address this client can't fetch, so "spring" can only come from the store the first
  // one left behind.
  auto next = make("");
  EXPECT_EQ(next->getValue("name").stringValue(), "spring");
  EXPECT_EQ(next->info().fetchTime.time_since_epoch().count() > 0, true);
}

TEST_F(RemoteConfigClientTest, FailedFetchesReportTheirReason) {
  sptest::LoopbackServer http;
  http.serve("/busy", sptest::HttpReply(429, "", "text/plain", {{"Retry-After", "120"}}));
  http.serve("/broken", sptest::HttpReply(500));
  http.serve("/array", sptest::HttpReply(200, "[1, 2]", "application/json"));
  http.serve("/torn", sptest::HttpReply(200, "{\"a\": ", "application/json"));
  struct Case {
    std::string address;
    sp::FetchFailureReason reason;
  };
  // Only the 429 reply counts as throttling; a server error, JSON that is torn or not an object,
  // an unserved path, an absent file and an ftp address end as plain errors.
  Case cases[] = {
      {"", sp::FetchFailureReason::Error},
      {http.url("/broken"), sp::FetchFailureReason::Error},
      {http.url("/array"), sp::FetchFailureReason::Error},
      {http.url("/torn"), sp::FetchFailureReason::Error},
      {http.url("/missing"), sp::FetchFailureReason::Error},
      {"file://" + dir.file("absent.json"), sp::FetchFailureReason::Error},
      {"ftp://127.0.0.1/config.json", sp::FetchFailureReason::Error},
      {http.url("/busy"), sp::FetchFailureReason::Throttled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Clears what the case before left on disk, so its stored state can't affect this one.
    sp::files::removeFile(dir.file("RemoteConfig.json"));
    auto rc = make(c.address);
    auto before = std::chrono::system_clock::now();
    auto task = rc->fetch(1ms);
    ASSERT_TRUE(task->waitFor(5s));
    EXPECT_EQ(task->outcome(), sp::TaskOutcome::Faulted);
    EXPECT_EQ(rc->info().lastFetchStatus, sp::LastFetchStatus::Failure);
    EXPECT_EQ(rc->info().lastFetchFailureReason, c.reason);
    if (c.reason == sp::FetchFailureReason::Throttled) {
      auto end = rc->info().throttledEndTime;
      // Retry-After asks for 120 seconds, counted from some moment after before was taken; the
      // bounds leave one second below and five above.
      EXPECT_GE(end, before + 119s);
      EXPECT_LE(end, before + 125s);
      // Inside the window a fetch fails at once without asking the server.
      auto again = rc->fetch(1ms);
      ASSERT_TRUE(again->waitFor(5s));
      EXPECT_EQ(rc->info().lastFetchFailureReason, sp::FetchFailureReason::Throttled);
      EXPECT_EQ(http.hits("/busy"), 1);
    }
    // A failure activates nothing.
    ASSERT_TRUE(rc->activate()->waitFor(5s));
    drain();
    EXPECT_EQ(rc->activeValues(), nlohmann::json::object());
  }
}

TEST_F(RemoteConfigClientTest, ReadsAFileAddressAndHonoursTheCacheAge) {
  std::string doc = dir.file("served.json");
  sp::files::writeAtomic(doc, std::string(R"({"k": "1"})"));
  auto rc = make("file://" + doc);
  ASSERT_TRUE(rc->fetch(1ms)->waitFor(5s));
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  drain();
  EXPECT_EQ(rc->getValue("k").stringValue(), "1");
  EXPECT_TRUE(rc->getValue("k").booleanValue());

  // A long cache age answers from the last fetch: the changed document is not read.
  sp::files::writeAtomic(doc, std::string(R"({"k": "2"})"));
  auto cached = rc->fetch(std::chrono::hours(12));
  ASSERT_TRUE(cached->waitFor(5s));
  EXPECT_EQ(cached->outcome(), sp::TaskOutcome::Completed);
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  drain();
  EXPECT_EQ(rc->getValue("k").stringValue(), "1");
}

TEST_F(RemoteConfigClientTest, ATimeOutFailsAndShutdownCancelsAPendingFetch) {
  sptest::LoopbackServer http;
  http.serve("/slow", sptest::HttpReply(200, "{}", "application/json", {}, 600));
  {
    auto rc = make(http.url("/slow"), 0.2);
    auto task = rc->fetch(1ms);
    ASSERT_TRUE(task->waitFor(5s));
    EXPECT_EQ(task->outcome(), sp::TaskOutcome::Faulted);
    EXPECT_TRUE(log.contains("failed"));
  }
  auto rc = make(http.url("/slow"), 30.0);
  int before = http.hits("/slow");
  auto task = rc->fetch(1ms);
  std::atomic<bool> continued{false};
  task->then(
      [&](const sp::ServiceTask& t) { continued = t.outcome() == sp::TaskOutcome::Canceled; });
  ASSERT_TRUE(http.waitForHits("/slow", before + 1));  // the request is at the server
  auto start = std::chrono::steady_clock::now();
  rc->shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 400ms);
  EXPECT_TRUE(task->isDone());
  EXPECT_EQ(task->outcome(), sp::TaskOutcome::Canceled);
  EXPECT_TRUE(continued);
  // After shutdown every call ends at once.
  auto late = rc->fetch(1ms);
  EXPECT_TRUE(late->isDone());
  EXPECT_EQ(late->outcome(), sp::TaskOutcome::Canceled);
}

TEST_F(RemoteConfigClientTest, AnUnreadableStoreStartsEmptyAndIsReplacedAtomically) {
  sp::files::writeAtomic(dir.file("RemoteConfig.json"), std::string("{ torn"));
  auto rc = make("");
  EXPECT_TRUE(log.contains("does not read"));
  EXPECT_EQ(*sp::files::readText(dir.file("RemoteConfig.json.corrupt")), "{ torn");
  EXPECT_EQ(rc->activeValues(), nlohmann::json::object());
  // The fetch fails for want of an address, but once it has ended the store on disk must be valid
  // JSON again.
  ASSERT_TRUE(rc->fetch(1ms)->waitFor(5s));
  auto text = sp::files::readText(dir.file("RemoteConfig.json"));
  ASSERT_TRUE(text);
  // With exceptions off, a text that doesn't parse gives a discarded value, for which is_object()
  // is false.
  EXPECT_TRUE(nlohmann::json::parse(*text, nullptr, false).is_object());
}

// One wrong kind used to make the reader throw on every launch and the file was never replaced.
TEST_F(RemoteConfigClientTest, AStoreWithAWrongKindOrTimeIsKeptAsCorruptAndWrittenAnew) {
  // The control for the table below: a store with the right kinds must load without an error, or
  // the refusals would prove nothing.
  const std::string good = R"({"active": {"k": 1}, "fetched": {}, "hasFetched": true,
                               "fetchTime": 1700000000000, "throttledUntil": 0})";
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text is valid JSON with one bad field. 9300000000000 ms is 9.3e18 ns, more than the
  // 9.22e18 that signed 64-bit nanoseconds hold; 1.5e15 parses as a real, not an integer; and
  // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer.
  const Case cases[] = {
      {"hasFetched as text", R"({"active": {"k": 1}, "hasFetched": "yes"})"},
      {"active not an object", R"({"active": [1]})"},
      {"fetched not an object", R"({"active": {}, "fetched": 3})"},
      {"fetch time past the clock", R"({"active": {}, "fetchTime": 9300000000000})"},
      {"fetch time a real", R"({"active": {}, "fetchTime": 1.5e15})"},
      {"throttle end past 64 bits", R"({"active": {}, "throttledUntil": 18446744073709551615})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the copy kept for the case before could pass for this one's.
    std::filesystem::remove(dir.file("RemoteConfig.json.corrupt"));
    ASSERT_TRUE(sp::files::writeAtomic(dir.file("RemoteConfig.json"), c.text));
    log.clear();
    auto rc = make("");
    EXPECT_TRUE(log.contains(sp::LogLevel::Error, "does not read"));
    EXPECT_EQ(rc->activeValues(), nlohmann::json::object());
    EXPECT_EQ(*sp::files::readText(dir.file("RemoteConfig.json.corrupt")), c.text);
    // Written anew at once: the next launch reads it.
    auto again = sp::files::readText(dir.file("RemoteConfig.json"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(sp::RemoteConfigStore::parse(*again, nullptr));
  }
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("RemoteConfig.json"), good));
  log.clear();
  auto rc = make("");
  EXPECT_FALSE(log.contains("does not read"));
  EXPECT_EQ(rc->activeValues(), (nlohmann::json{{"k", 1}}));
  EXPECT_EQ(
      std::chrono::duration_cast<std::chrono::milliseconds>(rc->info().fetchTime.time_since_epoch())
          .count(),
      1700000000000);
}

// Each kept answer is the answer byte for byte, and the active one has a file of its own only
// while a newer answer waits for activation (one file used to hold both copies, twice the answer).
TEST_F(RemoteConfigClientTest, KeptAnswersAreNeverLargerThanTheAnswerThatMadeThem) {
  const std::string first = R"({ "name" : "spring",   "count" : 1.0e1 })";
  const std::string second = R"({"name": "summer", "count": 2})";
  sptest::LoopbackServer http;
  http.serve("/config", sptest::HttpReply(200, first, "application/json"));
  auto text = [&](const char* name) { return sp::files::readText(dir.file(name)); };
  auto rc = make(http.url("/config"));
  ASSERT_TRUE(rc->fetch(1ms)->waitFor(5s));
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  drain();
  EXPECT_EQ(text("RemoteConfig.fetched.json"), first);
  EXPECT_FALSE(text("RemoteConfig.active.json"));  // the fetched file serves
  ASSERT_TRUE(text("RemoteConfig.json"));
  EXPECT_LT(text("RemoteConfig.json")->size(), 120u);  // times and flags only

  // A newer answer fetched and not yet activated: the active one moves to its own file first.
  http.serve("/config", sptest::HttpReply(200, second, "application/json"));
  ASSERT_TRUE(rc->fetch(1ms)->waitFor(5s));
  EXPECT_EQ(text("RemoteConfig.fetched.json"), second);
  EXPECT_EQ(text("RemoteConfig.active.json"), first);
  rc.reset();
  // The next run starts with the activated answer; activating the kept one swaps them.
  rc = make("");
  EXPECT_EQ(rc->getValue("name").stringValue(), "spring");
  ASSERT_TRUE(rc->fetch(std::chrono::hours(12))->waitFor(5s));
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  drain();
  EXPECT_EQ(rc->getValue("name").stringValue(), "summer");
  EXPECT_FALSE(text("RemoteConfig.active.json"));
  rc.reset();
  EXPECT_EQ(make("")->getValue("count").doubleValue(), 2.0);
}

TEST_F(RemoteConfigClientTest, AStoreOfTheOneFileLayoutStillLoadsAndIsSplit) {
  const std::string old = R"({"active": {"k": 1}, "fetched": {"k": 2}, "hasFetched": true,
                              "fetchTime": 1700000000000, "throttledUntil": 0})";
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("RemoteConfig.json"), old));
  auto rc = make("");
  EXPECT_FALSE(log.contains("does not read"));
  EXPECT_EQ(rc->activeValues(), (nlohmann::json{{"k", 1}}));
  auto store =
      sp::RemoteConfigStore::parse(*sp::files::readText(dir.file("RemoteConfig.json")), nullptr);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->oneFile);
  EXPECT_TRUE(store->hasFetched);
  EXPECT_EQ(store->fetchTimeMs, 1700000000000);
  ASSERT_TRUE(rc->fetch(std::chrono::hours(24 * 365 * 100))->waitFor(5s));
  ASSERT_TRUE(rc->activate()->waitFor(5s));
  drain();
  EXPECT_EQ(rc->activeValues(), (nlohmann::json{{"k", 2}}));
}

TEST_F(RemoteConfigClientTest, AKeptAnswerThatDoesNotReadIsKeptAsCorruptAndTheDefaultsServe) {
  const std::string meta =
      R"({"activeIsFetched": true, "hasFetched": true, "fetchTime": 1, "throttledUntil": 0})";
  for (const std::string torn : {std::string("{\"k\": "), std::string("[1]"),
                                 std::string(300, '[') + std::string(300, ']')}) {
    SCOPED_TRACE(torn.substr(0, 20));
    ASSERT_TRUE(sp::files::writeAtomic(dir.file("RemoteConfig.json"), meta));
    ASSERT_TRUE(sp::files::writeAtomic(dir.file("RemoteConfig.fetched.json"), torn));
    log.clear();
    auto rc = make("");
    EXPECT_TRUE(log.contains(sp::LogLevel::Error, "does not read"));
    EXPECT_EQ(rc->activeValues(), nlohmann::json::object());
    EXPECT_EQ(sp::files::readText(dir.file("RemoteConfig.fetched.json.corrupt")), torn);
    auto store =
        sp::RemoteConfigStore::parse(*sp::files::readText(dir.file("RemoteConfig.json")), nullptr);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->hasFetched);
  }
}

TEST(ConfigValue, ReadsBooleansNumbersAndNumericTexts) {
  struct Case {
    nlohmann::json v;
    bool b;
    double d;
    std::string s;
  };
  // A number is true unless zero, while of these texts "true" and "1" are true and the others
  // false: 45.9 is true but "45.9" isn't. A text gives a number only if it is one from end to end,
  // so " 7" and "12abc" read as 0.0.
  Case cases[] = {
      {true, true, 1.0, "true"},      {false, false, 0.0, "false"},   {60, true, 60.0, "60"},
      {45.9, true, 45.9, "45.9"},     {"45.9", false, 45.9, "45.9"},  {"true", true, 0.0, "true"},
      {"False", false, 0.0, "False"}, {"1", true, 1.0, "1"},          {"", false, 0.0, ""},
      {" 7", false, 0.0, " 7"},       {"12abc", false, 0.0, "12abc"}, {nullptr, false, 0.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.dump());
    sp::ConfigValue v(c.v, sp::ValueSource::Remote);
    EXPECT_EQ(v.booleanValue(), c.b);
    EXPECT_DOUBLE_EQ(v.doubleValue(), c.d);
    EXPECT_EQ(v.stringValue(), c.s);
  }
}

TEST(Iso8601, FormatsUtcSeconds) {
  EXPECT_EQ(sp::formatIso8601Utc(sp::SystemTime{}), "1970-01-01T00:00:00Z");
  // 1798000496 is 20810 days and 16496 seconds, and 16496 seconds are 4 h 34 min 56 s.
  EXPECT_EQ(sp::formatIso8601Utc(sp::SystemTime(std::chrono::seconds(1798000496))),
            "2026-12-23T04:34:56Z");
}

}  // namespace
