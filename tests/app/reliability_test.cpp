// The real executable, headless, against the saved and downloaded files that used to stop it,
// lose progress or take gigabytes; and its signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "picture_writer.h"
#include "platform/io/files.h"
#include "platform/io/plist.h"
#include "run_game.h"
#include "test_support.h"
#include "zip_writer.h"

namespace fs = std::filesystem;

namespace {

class Reliability : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::string persist() const { return dir.file("persist"); }
  std::string persistFile(const std::string& name) const { return persist() + "/" + name; }
  nlohmann::json dump() const {
    auto text = sp::files::readText(dir.file("state.json"));
    return nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  }
  std::vector<std::string> args(std::vector<std::string> extra) const {
    std::vector<std::string> a = {"--headless", "--persistent-dir", persist(), "--dump-state",
                                  dir.file("state.json")};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
};

TEST_F(Reliability, AnUnlockFlagOfMaybeReachesTheMenuWithTheCatalogAndKeepsACopy) {
  sp::plist::Table t;
  ASSERT_TRUE(sp::plist::parse(
      *sp::files::readText(sp::files::join(sptest::sourceDataDir(), "GameStateData.plist")), t));
  t.find("unlockedLevels")->asTable()->set("0-0", "maybe");
  const std::string bytes = sp::plist::write(t);
  ASSERT_TRUE(sp::files::writeAtomic(persistFile("GameStateData.plist"), bytes));
  auto r = sptest::runGame(args({"--until-scene", "MainMenu"}));
  ASSERT_EQ(r.status, 0) << r.output;
  auto d = dump();
  EXPECT_EQ(d["activeScene"], "MainMenu");
  EXPECT_EQ(d["loading"]["gameState"], "repaired entries");
  EXPECT_GT(d["catalog"]["levels"].size(), 0u) << d["catalog"].dump();
  EXPECT_EQ(d["catalog"]["levels"][0]["unlocked"], true);
  EXPECT_EQ(*sp::files::readText(persistFile("GameStateData.plist.corrupt")), bytes);
}

TEST_F(Reliability, AGarbageShippedCatalogExitsWithStatusOneNamingTheFile) {
  fs::copy(sptest::sourceDataDir(), dir.file("data"), fs::copy_options::recursive);
  ASSERT_TRUE(
      sp::files::writeAtomic(dir.file("data/StaticData.plist"), std::string("\x01garbage")));
  auto r = sptest::runGame(args({"--data-dir", dir.file("data"), "--until-scene", "MainMenu"}));
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find("The game cannot start: StaticData.plist"), std::string::npos)
      << r.output;
  EXPECT_NE(dump()["activeScene"], "MainMenu");
}

TEST_F(Reliability, ALockFlagPast32BitsLeavesLevelThreeLocked) {
  ASSERT_TRUE(sp::files::writeAtomic(
      persistFile("prefs.json"),
      std::string(R"({"Locked1": {"int": 1}, "Locked3": {"int": 4294967297}})")));
  auto r = sptest::runGame(args({"--frames", "40"}));
  ASSERT_EQ(r.status, 0) << r.output;
  auto levels = dump()["levelDetails"];
  ASSERT_TRUE(levels.is_array()) << levels.dump();
  EXPECT_EQ(levels[1]["locked"], false);
  EXPECT_EQ(levels[3]["locked"], true);
  EXPECT_NE(r.output.find("Preference Locked3 = "), std::string::npos) << r.output;
}

// The cap read as 32 bits: 4294967296 is refused with a log line and the 64 MiB default holds,
// where it used to become a cap of 0 that refused every archive.
TEST_F(Reliability, AnUnpackCapPast32BitsIsRefusedAndTheDefaultHolds) {
  sptest::LoopbackServer server;
  server.serve(
      "/com.steelpatrol.test.zip",
      sptest::HttpReply{200, sptest::zipBytes({{"com.maker.a.png", sptest::pngBytes(2, 2)}})});
  int pid = sptest::startGame(
      args({"--seconds", "60", "--set", "crosspromo.serverAddress=" + server.url(""), "--set",
            "app.packageIdentifier=com.steelpatrol.test", "--set",
            "crosspromo.maxUnpackedBytes=4294967296"}),
      dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(sptest::waitForFile(persistFile("CP Plugin/com.steelpatrol.test.zip")));
  kill(pid, SIGTERM);
  EXPECT_EQ(sptest::waitForGame(pid).status, 143);
  auto out = sp::files::readText(dir.file("out.txt")).value_or("");
  EXPECT_NE(out.find("Setting crosspromo.maxUnpackedBytes = 4294967296 is not a 32-bit integer"),
            std::string::npos)
      << out;
  EXPECT_TRUE(sp::files::exists(persistFile("CP Plugin/com.maker.a.png")));
}

// SIGTERM and SIGINT go through the quit path: coins, level keys and the dump are written.
TEST_F(Reliability, TermAndIntSignalsQuitThroughTheSavesWith143And130) {
  struct Case {
    int sig;
    int status;
  };
  for (const Case c : {Case{SIGTERM, 143}, Case{SIGINT, 130}}) {
    SCOPED_TRACE(c.sig);
    fs::remove_all(persist());
    fs::remove(dir.file("state.json"));
    int pid = sptest::startGame(args({"--seconds", "120"}), dir.file("out.txt"));
    ASSERT_GT(pid, 0);
    // The first-run copy of the game state: the run is under way.
    ASSERT_TRUE(sptest::waitForFile(persistFile("GameStateData.plist")));
    kill(pid, c.sig);
    auto run = sptest::waitForGame(pid);
    EXPECT_EQ(run.status, c.status) << sp::files::readText(dir.file("out.txt")).value_or("");
    auto coins = sp::files::readBytes(persistFile("GlobalDataFile.file"));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->size(), 108u);
    auto prefs = nlohmann::json::parse(
        sp::files::readText(persistFile("prefs.json")).value_or("{}"), nullptr, false);
    EXPECT_TRUE(prefs.contains("Locked1")) << prefs.dump();
    EXPECT_TRUE(prefs.contains("Complete0")) << prefs.dump();
    EXPECT_TRUE(dump().contains("frame"));
  }
}

// A small file declaring 16384 x 16384 is refused from its header: the run never takes the
// gigabyte such a picture decodes to.
TEST_F(Reliability, AHugePictureInThePackageIsRefusedAndTheRunStaysSmall) {
  sptest::LoopbackServer server;
  server.serve(
      "/com.steelpatrol.test.zip",
      sptest::HttpReply{
          200, sptest::zipBytes({{"com.maker.huge.png", sptest::pngDeclaring(16384, 16384)}})});
  int pid = sptest::startGame(
      args({"--seconds", "60", "--set", "crosspromo.serverAddress=" + server.url(""), "--set",
            "app.packageIdentifier=com.steelpatrol.test"}),
      dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  // The package is in once its zip is: then the run is asked to quit, which writes the dump.
  EXPECT_TRUE(sptest::waitForFile(persistFile("CP Plugin/com.steelpatrol.test.zip")));
  kill(pid, SIGTERM);
  auto run = sptest::waitForGame(pid);
  EXPECT_EQ(run.status, 143) << sp::files::readText(dir.file("out.txt")).value_or("");
  // A decoded picture would take 1 GiB; the sanitizers' own shadow memory roughly doubles a
  // small run's footprint, so their build gets more room under the same purpose.
#ifdef __SANITIZE_ADDRESS__
  constexpr long kPeakLimitKb = 300 * 1024;
#else
  constexpr long kPeakLimitKb = 100 * 1024;
#endif
  EXPECT_LT(run.peakKilobytes, kPeakLimitKb);
  auto pictures = dump()["crossPromotion"]["pictures"];
  ASSERT_EQ(pictures.size(), 1u) << pictures.dump();
  EXPECT_EQ(pictures[0]["width"], 16384);
  EXPECT_EQ(pictures[0]["refused"], true);
}

}  // namespace
