// The real executable against hostile saved files, server answers and command lines: deep
// JSON, a server that never answers, a huge Retry-After, negative coins, invalid UTF-8.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "run_game.h"
#include "test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string nested(std::size_t depth) {
  return "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class HostileInput : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::string persist() const { return dir.file("persist"); }
  std::string persistFile(const std::string& name) const { return persist() + "/" + name; }
  std::vector<std::string> args(std::vector<std::string> extra) const {
    std::vector<std::string> a = {"--headless", "--persistent-dir", persist(), "--dump-state",
                                  dir.file("state.json")};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  nlohmann::json dump() const {
    return nlohmann::json::parse(sp::files::readText(dir.file("state.json")).value_or("{}"),
                                 nullptr, false);
  }
  // A long run in the background, quit by SIGTERM once its log holds `line` (or after 30 s).
  std::string runUntilLogged(const std::vector<std::string>& extra, const std::string& line,
                             int* status = nullptr) {
    const std::string out = dir.file("out.txt");
    int pid = sptest::startGame(args(extra), out);
    EXPECT_GT(pid, 0);
    std::string text;
    for (int i = 0; i < 600 && text.find(line) == std::string::npos; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      text = sp::files::readText(out).value_or("");
    }
    kill(pid, SIGTERM);
    int s = sptest::waitForGame(pid).status;
    if (status) *status = s;
    return sp::files::readText(out).value_or("");
  }
};

// A 60,000-deep value in a saved file used to overflow the stack at every start (and the
// refusal printed the value). It is refused like any unreadable file: logged, kept as
// .corrupt, the defaults used; the next start is clean.
TEST_F(HostileInput, DeepSavedJsonIsRefusedKeptAsCorruptAndTheDefaultsHold) {
  struct Case {
    const char* file;
    const char* logged;
  };
  for (const Case c :
       {Case{"prefs.json", "Preference file cannot be read (nested deeper than 256 levels)"},
        Case{"RemoteConfig.json", "does not read (nested deeper than 256 levels)"}}) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(persist());
    const std::string bytes = nested(60000);
    ASSERT_TRUE(sp::files::writeAtomic(persistFile(c.file), bytes));
    auto r = sptest::runGame(args({"--until-scene", "MainMenu"}));
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(c.logged), std::string::npos) << r.output.substr(0, 2000);
    EXPECT_EQ(sp::files::readText(persistFile(std::string(c.file) + ".corrupt")), bytes);
    EXPECT_EQ(dump()["activeScene"], "MainMenu");
    EXPECT_EQ(dump()["remoteConfig"]["interstitial_countdown"], 60);
    r = sptest::runGame(args({"--until-scene", "MainMenu"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.find("nested deeper"), std::string::npos) << r.output.substr(0, 2000);
  }
}

// A deep answer crashed the worker at every start and wrote a cache of up to gigabytes
// (pretty-printed, quadratic in depth). Past 256 levels it is refused; at 256 it is taken and
// kept byte for byte, once: no file of the cache is larger than the answer.
TEST_F(HostileInput, DeepRemoteAnswersAreRefusedAndTheCacheStaysSmall) {
  struct Case {
    std::size_t depth;
    bool taken;
  };
  for (const Case c : {Case{100000, false}, Case{20000, false}, Case{256, true}}) {
    SCOPED_TRACE(c.depth);
    std::filesystem::remove_all(persist());
    sptest::LoopbackServer server;
    // The answer's own object is the first level.
    const std::string answer =
        "{\"VRK217_current_campaign\": \"x\", \"deep\": " + std::string(c.depth - 1, '[') +
        std::string(c.depth - 1, ']') + "}";
    server.serve("/config", sptest::HttpReply{200, answer, "application/json"});
    int status = 0;
    auto out = runUntilLogged(
        {"--seconds", "1000000", "--set", "remoteConfig.address=" + server.url("/config")},
        c.taken ? "Remote data loaded and ready" : "Fetch encountered", &status);
    EXPECT_EQ(status, 143) << out.substr(0, 2000);
    EXPECT_EQ(out.find("Remote data loaded and ready") != std::string::npos, c.taken)
        << out.substr(0, 2000);
    if (!c.taken)
      EXPECT_NE(out.find("is nested deeper than 256 levels"), std::string::npos)
          << out.substr(0, 2000);
    auto cache = sp::files::readText(persistFile("RemoteConfig.json"));
    ASSERT_TRUE(cache);
    auto doc = nlohmann::json::parse(*cache, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["hasFetched"], c.taken);
    EXPECT_LT(cache->size(), 120u) << *cache;  // the times and flags only
    auto fetched = sp::files::readText(persistFile("RemoteConfig.fetched.json"));
    EXPECT_EQ(fetched.has_value(), c.taken);
    if (fetched) EXPECT_EQ(*fetched, answer);
    // Activated: the fetched file is the active one too.
    EXPECT_FALSE(sp::files::exists(persistFile("RemoteConfig.active.json")));
  }
}

// A server that accepts and never answers: no frame waits for it (600 frames used to take
// 35 s each once the fetch began), and SIGTERM ends the run at once (it took 25 s).
TEST_F(HostileInput, ASilentServerHoldsNoFrameAndNoQuit) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 16), 0);  // the kernel accepts; nobody ever reads or answers
  socklen_t len = sizeof a;
  getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  const std::string address = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/c";

  auto start = Clock::now();
  auto r = sptest::runGame(
      args({"--until-scene", "MainMenu", "--set", "remoteConfig.address=" + address}));
  const double menuSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(r.status, 0) << r.output.substr(0, 2000);
  EXPECT_EQ(dump()["activeScene"], "MainMenu");
  EXPECT_LT(menuSeconds, 10.0);

  int pid =
      sptest::startGame(args({"--seconds", "1000000", "--set", "remoteConfig.address=" + address}),
                        dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(sptest::waitForFile(persistFile("GameStateData.plist")));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the fetch is under way
  start = Clock::now();
  kill(pid, SIGTERM);
  EXPECT_EQ(sptest::waitForGame(pid).status, 143);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
  close(listener);
}

// Retry-After 10^20 overflowed the clock; it is taken as a day.
TEST_F(HostileInput, AHugeRetryAfterIsClampedToADay) {
  sptest::LoopbackServer server;
  server.serve("/config", sptest::HttpReply{
                              429, "", "text/plain", {{"Retry-After", "100000000000000000000"}}});
  int status = 0;
  auto out = runUntilLogged(
      {"--seconds", "1000000", "--set", "remoteConfig.address=" + server.url("/config")},
      "Fetch throttled until", &status);
  EXPECT_EQ(status, 143);
  ASSERT_NE(out.find("Fetch throttled until"), std::string::npos) << out.substr(0, 2000);
  auto doc = nlohmann::json::parse(
      sp::files::readText(persistFile("RemoteConfig.json")).value_or("{}"), nullptr, false);
  const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  ASSERT_TRUE(doc["throttledUntil"].is_number_integer()) << doc.dump();
  const auto until = doc["throttledUntil"].get<std::int64_t>();
  EXPECT_GT(until, nowMs + 23 * 3600 * 1000LL);
  EXPECT_LE(until, nowMs + 24 * 3600 * 1000LL);
}

// Negative coins were shown as -500, negative gems as they were; the game never saves either, so
// the file is damaged: kept as .corrupt, and the menu shows no negative balance.
TEST_F(HostileInput, NegativeCoinsOrGemsAreADamagedFile) {
  struct Case {
    std::int32_t coins, gems;
    const char* line;
  };
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  for (const Case c : {Case{-500, 7, "(negative coins)"}, Case{kMin, 7, "(negative coins)"},
                       Case{7, -40, "(negative gems)"}, Case{7, kMin, "(negative gems)"}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " " + std::to_string(c.gems));
    std::filesystem::remove_all(persist());
    std::vector<std::uint8_t> bytes;
    sp::nrbf::appendInt32Stream(bytes, c.coins);
    sp::nrbf::appendInt32Stream(bytes, c.gems);
    ASSERT_TRUE(sp::files::writeAtomic(persistFile("GlobalDataFile.file"), bytes));
    auto r = sptest::runGame(args({"--until-scene", "MainMenu"}));
    ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(std::string("Coins and gems file cannot be read ") + c.line),
              std::string::npos)
        << r.output.substr(0, 2000);
    EXPECT_EQ(sp::files::readBytes(persistFile("GlobalDataFile.file.corrupt")), bytes);
    EXPECT_GE(dump()["coinsAndGems"]["coins"].get<long>(), 0) << dump()["coinsAndGems"];
    EXPECT_GE(dump()["coinsAndGems"]["gems"].get<long>(), 0) << dump()["coinsAndGems"];
    for (const char* label : {"coinsText", "gemsText"})
      EXPECT_EQ(dump()["menu"]["labels"][label].get<std::string>().find('-'), std::string::npos)
          << dump()["menu"]["labels"];
  }
}

// A duration given invalid UTF-8: its refusal line used to throw, stopping the component that
// read it for the run. It is logged (the bytes replaced) and the default holds.
TEST_F(HostileInput, InvalidUtf8InASettingIsRefusedWithALogLine) {
  auto r = sptest::runGame(
      args({"--until-scene", "MainMenu", "--set", "remoteConfig.timeoutSeconds=\xff\xfe", "--set",
            "remoteConfig.address=http://127.0.0.1:9/c"}));
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 2000);
  EXPECT_NE(r.output.find("Setting remoteConfig.timeoutSeconds = \"\xEF\xBF\xBD\xEF\xBF\xBD\" is "
                          "not a positive duration; the default 30 is used"),
            std::string::npos)
      << r.output.substr(0, 2000);
  EXPECT_EQ(r.output.find("json.exception"), std::string::npos) << r.output.substr(0, 2000);
}

// Scenario scripts and frame times that used to hang, crash or exhaust memory: each stops
// the run with status 4 before its first frame (no dump is written), naming the fault.
TEST_F(HostileInput, ScriptAndFrameTimeFaultsExitFourBeforeTheFirstFrame) {
  std::string nine = "{\"steps\": [{}";
  nine.reserve(9000000 * 4);
  for (int i = 1; i < 9000000; ++i) nine += ", {}";
  nine += "]}";
  struct Case {
    const char* name;
    std::string script;  // empty: none
    std::vector<std::string> options;
    const char* said;
  };
  const Case cases[] = {
      {"empty repeat of 10^12",
       R"({"steps": [{"repeat": 1000000000000, "steps": []}]})",
       {},
       "at least one step"},
      {"repeat count that overflows",
       R"({"steps": [{"repeat": 9223372036854775807, "steps": [{}, {}]}]})",
       {},
       "repeats more than 100000 steps"},
      {"50,000 nested repeats",
       "{\"steps\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
       {},
       "nested deeper than 256 levels"},
      {"9 million steps", nine, {}, "larger than 4 MiB"},
      {"frameDt 1e-300", R"({"frameDt": 1e-300, "steps": []})", {}, "\"frameDt\" takes seconds"},
      {"index past 64 bits",
       R"({"steps": [{"expect": [{"at": "/a/99999999999999999999", "exists": true}]}]})",
       {},
       "has an index past"},
      {"--frame-dt 1e-300", "", {"--frame-dt", "1e-300"}, "--frame-dt takes seconds"},
      {"--frame-dt nan", "", {"--frame-dt", "nan"}, "--frame-dt takes seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir.file("state.json"));
    std::vector<std::string> extra = c.options;
    if (!c.script.empty()) {
      ASSERT_TRUE(sp::files::writeAtomic(dir.file("s.json"), c.script));
      extra.insert(extra.end(), {"--script", dir.file("s.json")});
    }
    extra.insert(extra.end(), {"--seconds", "5"});
    const auto start = Clock::now();
    auto r = sptest::runGame(args(extra));
    EXPECT_EQ(r.status, 4) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output.substr(0, 2000);
    EXPECT_FALSE(sp::files::exists(dir.file("state.json")));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 10.0);
  }
}

}  // namespace
