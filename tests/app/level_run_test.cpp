// A career level played end to end by the real executable from an empty persistent folder:
// won with the automation's strikes, lost without them, the next level then open and the one
// after still locked; one seed gives one result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

// Each play within a test uses the same persistent folder, so progress saved by one run is what
// the next run starts from; a test that needs a fresh start must bring a second TempDir.
class LevelRun : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  // The level is a zero-based index, so "0" is level 1. The extra arguments go after the defaults,
  // which lets a test repeat an option such as --seconds to replace the value given here.
  sptest::GameRun play(const std::string& level, std::vector<std::string> extra,
                       const std::string& dump = "") {
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "7",
                                     "--persistent-dir",
                                     dir.path(),
                                     "--set",
                                     "auto.play=career:" + level,
                                     "--seconds",
                                     "300"};
    args.insert(args.end(), extra.begin(), extra.end());
    if (!dump.empty()) args.insert(args.end(), {"--dump-state", dump});
    return sptest::runGame(args);
  }
  // A missing file gives a null value and malformed text a discarded one; neither throws, so a
  // failed run shows up in the expectations that follow.
  nlohmann::json read(const std::string& path) {
    auto text = sp::files::readText(path);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
  // Returns -1 when the file, the key or its int is absent, so expecting 0 also proves that the
  // game wrote the key.
  int pref(const std::string& key) {
    auto prefs = read(dir.file("prefs.json"));
    return prefs.contains(key) ? prefs[key].value("int", -1) : -1;
  }
  const std::vector<std::string> win = {"--set", "auto.objectiveOk=1",
                                        "--set", "auto.strike=40/1",
                                        "--set", "auto.quitOn=levelComplete+7"};
};

TEST_F(LevelRun, AWonLevelUnlocksTheNextOneOnly) {
  auto r = play("0", win, dir.file("win.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto level = read(dir.file("win.json"))["level"];
  EXPECT_EQ(level["screen"], "levelComplete");
  EXPECT_EQ(level["isGameOver"], true);
  EXPECT_GE(level["collectedScore"].get<int>(), 400);
  EXPECT_EQ(level["scoreToCollect"], 400);
  EXPECT_EQ(pref("Locked1"), 1);
  EXPECT_EQ(pref("Locked2"), 0);
  EXPECT_NE(r.output.find("automation: quit on levelComplete+7"), std::string::npos);

  // These two runs depend on the win just saved in the same folder: index 1 must now open, while
  // index 2 is refused with status 3.
  auto next = play("1", {"--set", "auto.quitOn=scene:Gameplay+1"});
  EXPECT_EQ(next.status, 0) << next.output;
  auto locked = play("2", {"--set", "auto.quitOn=scene:Gameplay+1"});
  EXPECT_EQ(locked.status, 3) << locked.output;
  EXPECT_NE(locked.output.find("level index 2 is locked"), std::string::npos);
}

TEST_F(LevelRun, WithoutStrikesTheLevelFailsAndStaysLocked) {
  // The objective is confirmed but no strikes are set. Since quitOn names the fail screen, losing
  // is the awaited end and the status is 0.
  auto r = play("0", {"--set", "auto.objectiveOk=1", "--set", "auto.quitOn=levelFail"},
                dir.file("fail.json"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto level = read(dir.file("fail.json"))["level"];
  EXPECT_EQ(level["screen"], "levelFail");
  EXPECT_EQ(level["levelFail"], "healthDown");
  EXPECT_FLOAT_EQ(level["timeScale"].get<float>(), 0.00001f);
  EXPECT_EQ(pref("Locked1"), 0);
  // Waiting for the complete screen instead: the fail ends the run at once.
  sptest::TempDir other;
  // The same loss now gives status 3, because the awaited screen can no longer come. The run is
  // spelled out here since play is tied to the fixture's folder.
  auto waiting = sptest::runGame({"--headless", "--seed", "7", "--persistent-dir", other.path(),
                                  "--set", "auto.play=career:0", "--set", "auto.objectiveOk=1",
                                  "--set", "auto.quitOn=levelComplete", "--seconds", "300"});
  EXPECT_EQ(waiting.status, 3) << waiting.output;
  EXPECT_NE(waiting.output.find("level failed while waiting for the levelComplete screen"),
            std::string::npos);
}

TEST_F(LevelRun, OneSeedGivesOneResult) {
  auto a = play("0", win, dir.file("a.json"));
  sptest::TempDir other;
  // The second run needs its own empty folder, as the first has already saved its win in dir. Its
  // seed and automation must stay equal to those of play and win, or the comparison means nothing.
  auto b = sptest::runGame({"--headless", "--seed", "7", "--persistent-dir", other.path(), "--set",
                            "auto.play=career:0", "--set", "auto.objectiveOk=1", "--set",
                            "auto.strike=40/1", "--set", "auto.quitOn=levelComplete+7", "--seconds",
                            "300", "--dump-state", dir.file("b.json")});
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  auto da = read(dir.file("a.json")), db = read(dir.file("b.json"));
  // Only the level section and the frame count are compared, because a full dump also holds a path
  // that differs between folders.
  EXPECT_EQ(da["level"], db["level"]);
  EXPECT_EQ(da["frame"], db["frame"]);
}

TEST_F(LevelRun, TheMenusPlayLeadsIntoTheLevel) {
  auto r =
      sptest::runGame({"--headless", "--seed", "7", "--persistent-dir", dir.path(), "--set",
                       "auto.click=MainMenu@1:MainMenuPanel/GarageMenuCanvas/MainPanel/PlayButton;"
                       "MainMenu@2:CharacterSelectPanel/CarSelectCanvas/SelectorMenu/SelectButton;"
                       "MainMenu@3:CharacterGuns/RobotSelectCanvas/SelectorMenu/SelectButton;"
                       "MainMenu@4:CharacterGuns/RobotSelectCanvas/SelectionEndMenu/NextButton",
                       "--set", "auto.quitOn=scene:Gameplay+1", "--seconds", "60", "--dump-state",
                       dir.file("menu.json")});
  ASSERT_EQ(r.status, 0) << r.output;
  auto dump = read(dir.file("menu.json"));
  EXPECT_EQ(dump["activeScene"], "Gameplay");
  EXPECT_EQ(dump["level"]["levelIndex"], 0);  // level 1 on a fresh install
  EXPECT_EQ(dump["level"]["screen"], "gamePlay");
}

TEST_F(LevelRun, ABudgetThatEndsFirstExitsTwo) {
  // This --seconds 20 follows the default 300 and takes its place. With the full 300 s the unaided
  // level would be lost first and the status would be 3.
  auto r = play("0", {"--set", "auto.quitOn=levelComplete", "--seconds", "20"});
  EXPECT_EQ(r.status, 2) << r.output;
}

}  // namespace
