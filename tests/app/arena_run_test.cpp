// The arena played by the real executable, headless: its end screens' buttons, clicked by path,
// lead where a level's do (RETRY the arena again, NEXT on to "Gameplay").
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

constexpr const char* kComplete = "GameplayCanvas/LevelCompletePanel/";

class ArenaRun : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  // Runs `steps` (a script's step list) in the arena, started without the menu.
  sptest::GameRun play(const char* seed, const std::string& settings, const std::string& steps) {
    const std::string script = dir.file("arena.json");
    EXPECT_TRUE(
        sp::files::writeAtomic(script, R"({"settings": {"splash.levelName": "GamePlay_Pelmo_New 2",
                                 "auto.objectiveOk": "1")" +
                                           settings + "}, \"steps\": [" + steps + "]}"));
    return sptest::runGame({"--headless", "--seed", seed, "--persistent-dir", dir.file("saves"),
                            "--script", script, "--seconds", "400", "--dump-state",
                            dir.file("dump.json")});
  }
  nlohmann::json dump() {
    auto text = sp::files::readText(dir.file("dump.json"));
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
};

// A fresh arena: its countdown full, nothing scored, the level not over.
std::string freshArena(const char* within) {
  return std::string(R"({"until": [{"at": "/activeScene", "equals": "GamePlay_Pelmo_New 2"},
                                   {"at": "/level/isGameOver", "equals": false},
                                   {"at": "/level/currentHealth", "equals": 1000},
                                   {"at": "/level/countdown/time", "min": 179}],
                         "within": )") +
         within + R"(, "expect": [{"at": "/level/collectedScore", "equals": 0},
                                  {"at": "/level/countdown/timeUp", "equals": false}]})";
}

TEST_F(ArenaRun, WonRetryPlaysTheArenaAgainAndNextGoesOnToTheCareerLevel) {
  const std::string won = R"({"until": [{"at": "/level/screen", "equals": "levelComplete"}],
                              "within": 120,
                              "expect": [{"at": "/activeScene", "equals": "GamePlay_Pelmo_New 2"}]})";
  auto r = play("7", R"(, "auto.strike": "40/1")",
                won + "," + R"({"after": 0.5, "click": ")" + kComplete + R"(RetryButton"},)" +
                    freshArena("10") + "," + won + "," + R"({"after": 0.5, "click": ")" +
                    kComplete + R"(NextButton"},
                    {"until": [{"at": "/activeScene", "equals": "Gameplay"},
                               {"at": "/level/countdown/time", "min": 299}],
                     "within": 30})");
  ASSERT_EQ(r.status, 0) << r.output;
  auto d = dump();
  // The next level after the one the arena was played for (index 0), with the missions.
  EXPECT_EQ(d["level"]["levelIndex"], 1);
  EXPECT_TRUE(d.contains("missions"));
}

TEST_F(ArenaRun, FailedRetryPlaysTheArenaAgain) {
  auto r = play("3", "",
                R"({"until": [{"at": "/level/screen", "equals": "levelFail"}], "within": 200,
                        "expect": [{"at": "/level/levelFail", "equals": "healthDown"}]},
                       {"after": 0.5, "click": "GameplayCanvas/LevelFailPanel/RetryButton"},)" +
                    freshArena("10"));
  ASSERT_EQ(r.status, 0) << r.output;
  auto d = dump();
  EXPECT_EQ(d["activeScene"], "GamePlay_Pelmo_New 2");
  EXPECT_FALSE(d.contains("missions"));
}

}  // namespace
