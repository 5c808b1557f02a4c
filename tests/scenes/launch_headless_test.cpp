// The real executable, headless, from an empty persistent folder to the menu.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

std::string shipped(const std::string& name) {
  return *sp::files::readText(sp::files::join(sptest::sourceDataDir(), name));
}

nlohmann::json readDump(const std::string& path) {
  return nlohmann::json::parse(*sp::files::readText(path));
}

std::vector<std::string> launchArgs(const sptest::TempDir& dir, const std::string& dump) {
  return {"--headless", "--persistent-dir", dir.path(), "--until-scene", "MainMenu", "--log-level",
          "debug",      "--dump-state",     dump};
}

// Frames, from the documented counts: the consent's 0.5 s ends in frame 31, the splash starts
// in frame 32, the loading run takes 6 frames on a first run (5 later) and 5 s, the splash
// resumes one frame later and waits 1 s, the background load takes 2 frames, and the runner
// counts the menu's first frame.
int menuFrame(bool firstRun) {
  return 32 + (firstRun ? 6 : 5) + 300 + 1 + 60 + 2 + 1;
}

TEST(LaunchHeadless, AnEmptyFolderReachesTheMenuAndASecondRunReadsTheCopy) {
  sptest::TempDir dir;
  std::string dump = dir.file("state.json");
  auto r = sptest::runGame(launchArgs(dir, dump));
  ASSERT_EQ(r.status, 0) << r.output;

  // The arrival, within a frame of the documented count.
  auto at = r.output.find("Reached scene MainMenu at frame ");
  ASSERT_NE(at, std::string::npos) << r.output;
  int frame = std::stoi(r.output.substr(at + 32));
  EXPECT_NEAR(frame, menuFrame(true), 1);
  auto timeAt = r.output.find("game time ", at);
  ASSERT_NE(timeAt, std::string::npos);
  EXPECT_NEAR(std::stod(r.output.substr(timeAt + 10)), menuFrame(true) / 60.0, 1.0 / 60.0 + 1e-6);

  // The status lines, in order, as the widget layer logs them.
  auto l1 = r.output.find("timepassStrings = \"INITIALIZING POLICE RADIO\"");
  auto l2 = r.output.find("timepassStrings = \"EMERGENCY DISPATCHERS TAKING SEATS\"");
  auto l3 = r.output.find("timepassStrings = \"ROBOT POLICE START\"");
  ASSERT_NE(l1, std::string::npos);
  ASSERT_NE(l2, std::string::npos);
  ASSERT_NE(l3, std::string::npos);
  EXPECT_LT(l1, l2);
  EXPECT_LT(l2, l3);

  // Files of a clean quit.
  EXPECT_EQ(*sp::files::readText(dir.file("GameStateData.plist")), shipped("GameStateData.plist"));
  EXPECT_TRUE(sp::files::exists(dir.file("prefs.json")));
  auto coins = sp::files::readBytes(dir.file("GlobalDataFile.file"));
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->size(), 108u);

  auto j = readDump(dump);
  EXPECT_EQ(j["activeScene"], "MainMenu");
  EXPECT_EQ(j["loading"]["isReady"], true);
  EXPECT_EQ(j["loading"]["loadingBarValue"], 1.0);
  EXPECT_EQ(j["gameState"]["money"], "2000");
  EXPECT_TRUE(j["catalog"]["cars"].is_array());
  EXPECT_TRUE(j["catalog"]["levels"].is_array());

  // The second run: the persistent copy (changed here) is read, the shipped one ignored.
  std::string mine = shipped("GameStateData.plist");
  mine.replace(mine.find("<integer>2000</integer>"), 23, "<integer>555</integer>");
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("GameStateData.plist"), mine));
  r = sptest::runGame(launchArgs(dir, dump));
  ASSERT_EQ(r.status, 0) << r.output;
  at = r.output.find("Reached scene MainMenu at frame ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NEAR(std::stoi(r.output.substr(at + 32)), menuFrame(false), 1);
  EXPECT_EQ(readDump(dump)["gameState"]["money"], "555");
  EXPECT_EQ(*sp::files::readText(dir.file("GameStateData.plist")), mine);
}

TEST(LaunchHeadless, ATornGameStateStillReachesTheMenu) {
  sptest::TempDir dir;
  std::string torn = shipped("GameStateData.plist").substr(0, 200);
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("GameStateData.plist"), torn));
  std::string dump = dir.file("state.json");
  auto r = sptest::runGame(launchArgs(dir, dump));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("does not parse whole; kept beside as GameStateData.plist.corrupt"),
            std::string::npos);
  EXPECT_EQ(*sp::files::readText(dir.file("GameStateData.plist.corrupt")), torn);
  EXPECT_EQ(readDump(dump)["loading"]["gameState"], "recovered from shipped copy");
}

// No frame waits for the remote configuration, so a headless run sees its answer when it comes
// on the wall clock: each run lasts until the log says the values were handed out, then quits
// on SIGTERM (the quit path writes the dump).
std::string runUntilLogged(const std::vector<std::string>& args, const std::string& line,
                           const std::string& outFile) {
  int pid = sptest::startGame(args, outFile);
  if (pid <= 0) return "";
  std::string out;
  for (int i = 0; i < 600 && out.find(line) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    out = sp::files::readText(outFile).value_or("");
  }
  kill(pid, SIGTERM);
  EXPECT_EQ(sptest::waitForGame(pid).status, 143);
  return sp::files::readText(outFile).value_or("");
}

TEST(LaunchHeadless, RemoteValuesServedInOneRunAreHandedOutInTheNext) {
  sptest::TempDir dir;
  std::string served = dir.file("remote.json");
  ASSERT_TRUE(sp::files::writeAtomic(
      served,
      std::string(R"({"VRK217_interstitial_countdown": "45.9", "VRK217_appopen_flag": false})")));
  std::string dump = dir.file("state.json");
  std::vector<std::string> args = {"--headless",
                                   "--persistent-dir",
                                   dir.file("persist"),
                                   "--seconds",
                                   "1000000",
                                   "--set",
                                   "remoteConfig.address=file://" + served,
                                   "--dump-state",
                                   dump};
  const std::string ready = "Remote data loaded and ready (last fetch time 20";
  auto out = runUntilLogged(args, ready, dir.file("out1.txt"));
  EXPECT_NE(out.find("Fetch completed successfully!"), std::string::npos) << out;
  EXPECT_NE(out.find(ready), std::string::npos) << out;
  EXPECT_EQ(readDump(dump)["remoteConfig"]["interstitial_countdown"], 60);
  EXPECT_EQ(readDump(dump)["remoteConfig"]["AppOpenFlag"], true);

  out = runUntilLogged(args, ready, dir.file("out2.txt"));
  EXPECT_NE(out.find(ready), std::string::npos) << out;
  EXPECT_EQ(readDump(dump)["remoteConfig"]["interstitial_countdown"], 45);
  EXPECT_EQ(readDump(dump)["remoteConfig"]["AppOpenFlag"], false);
}

}  // namespace
