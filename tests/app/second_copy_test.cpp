// Two copies of the real executable on one persistent folder: the second finds it in use,
// says so naming the folder, exits 1 and writes nothing there; the first keeps running.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>

#include "platform/io/files.h"
#include "platform/io/folder_lock.h"
#include "run_game.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file under `folder` with its bytes: what a run wrote shows as a difference.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[fs::relative(e.path(), folder).string()] =
          sp::files::readText(e.path().string()).value_or("?");
  return out;
}

class SecondCopy : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::string persist() const { return dir.file("persist"); }
  const std::string inUse() const {
    return "the persistent folder " + persist() + " is in use by another copy";
  }
};

// The folder held (as by a copy stopped in a debugger): whatever the second copy is asked to
// do, including a script that would copy prepared saves in, it leaves every byte as it was.
TEST_F(SecondCopy, RefusesWithTheFolderNamedAndWritesNothing) {
  // A first run's files: the game state, the coins, the preferences.
  ASSERT_EQ(sptest::runGame({"--headless", "--persistent-dir", persist(), "--until-scene",
                             "MainMenu", "--log-level", "error"})
                .status,
            0);
  const auto before = snapshot(persist());
  ASSERT_TRUE(before.count("GlobalDataFile.file"));
  sp::files::FolderLock held;
  std::string why;
  ASSERT_EQ(held.acquire(persist(), why), sp::files::FolderLock::Result::Held) << why;

  const std::string script = std::string(SP_SOURCE_DIR) + "/tests/crash/garage_storm.json";
  const std::vector<std::vector<std::string>> asks = {
      {"--headless", "--persistent-dir", persist(), "--until-scene", "MainMenu"},
      {"--headless", "--persistent-dir", persist(), "--script", script},
      {"--headless", "--persistent-dir", persist(), "--autoplay", "--dump-state",
       persist() + "/state.json"},
  };
  for (const auto& a : asks) {
    SCOPED_TRACE(a[3]);
    auto r = sptest::runGame(a);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(inUse()), std::string::npos) << r.output;
    EXPECT_EQ(snapshot(persist()), before);
  }
}

// A real first copy holds the folder while it runs and frees it when it ends, even by kill -9.
TEST_F(SecondCopy, ARunningCopyHoldsTheFolderUntilItEndsEvenKilled) {
  for (int sig : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(sig);
    fs::remove_all(persist());
    int first =
        sptest::startGame({"--headless", "--persistent-dir", persist(), "--seconds", "1000000"},
                          dir.file("first.txt"));
    ASSERT_GT(first, 0);
    ASSERT_TRUE(sptest::waitForFile(persist() + "/GameStateData.plist"));
    auto second = sptest::runGame({"--headless", "--persistent-dir", persist(), "--frames", "5"});
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find(inUse()), std::string::npos) << second.output;
    kill(first, sig);
    EXPECT_EQ(sptest::waitForGame(first).status, 128 + sig);
    auto third = sptest::runGame({"--headless", "--persistent-dir", persist(), "--frames", "5"});
    EXPECT_EQ(third.status, 0) << third.output;
  }
}

}  // namespace
