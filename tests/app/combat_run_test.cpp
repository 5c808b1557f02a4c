// The weapons and enemies in the real executable: level 1 won with the robot's guns and
// fireballs (no strikes), and a flying level where dragons fill the sky around the flying
// vehicle, fall to its guns and wear the health pool down.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

const std::string kControls = "GameplayCanvas/GamePlayPanel/Controls/";

class CombatRun : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  sptest::GameRun play(const std::string& level, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "7",
                                     "--persistent-dir",
                                     dir.path(),
                                     "--set",
                                     "auto.play=career:" + level,
                                     "--set",
                                     "auto.objectiveOk=1",
                                     "--seconds",
                                     "300",
                                     "--dump-state",
                                     dir.file("dump.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    return sptest::runGame(args);
  }
  nlohmann::json dump() {
    auto text = sp::files::readText(dir.file("dump.json"));
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
};

TEST_F(CombatRun, TheRobotsGunsAndFireballsWinLevelOne) {
  // Fireballs at 10 s and 20 s; the guns from 19 s, since held any earlier they score the
  // level's 400 points (its two nearest robots fall to one round each) before the second
  // throw, and the won level hides the throw button.
  auto r = play(
      "0", {"--set", "auto.aim=enemy", "--set",
            "auto.press=Gameplay@19:" + kControls + "RobotControls/RobotFireButton=down", "--set",
            "auto.click=Gameplay@10:" + kControls +
                "RobotControls/ThrowButton;Gameplay@20:" + kControls + "RobotControls/ThrowButton",
            "--set", "auto.quitOn=levelComplete+7"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("strike"), std::string::npos);
  auto d = dump();
  EXPECT_EQ(d["level"]["screen"], "levelComplete");
  EXPECT_GE(d["level"]["collectedScore"].get<int>(), 400);
  auto& c = d["combat"];
  EXPECT_GT(c["shots"]["minigun"].get<int>(), 10);
  EXPECT_GT(c["hits"]["minigun"].get<int>(), 0);
  EXPECT_GT(c["shots"]["enemyLine"].get<int>(), 0) << "the soldiers fired back";
  bool robotThrew = false;
  for (auto& w : c["weapons"])
    if (!w["isCarWeapon"].get<bool>()) {
      robotThrew = w["throws"] == 2 && w["fireballShots"].get<int>() >= 1;
      EXPECT_TRUE(w["gameOver"].get<bool>());
      EXPECT_FALSE(w["throwingFireBalls"].get<bool>());
    }
  EXPECT_TRUE(robotThrew) << c["weapons"].dump();
}

TEST_F(CombatRun, DragonsFillTheSkyOfAFlyingLevelFallToItsGunsAndWearThePoolDown) {
  // Every level open, as after playing them.
  nlohmann::json prefs = nlohmann::json::object();
  for (int i = 0; i < 10; ++i) prefs["Locked" + std::to_string(i)] = {{"int", 1}};
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("prefs.json"), prefs.dump()));
  auto r = play(
      "2", {"--set",
            "auto.click=Gameplay@3:" + kControls +
                "RobotControls/CarButton;Gameplay@13:" + kControls + "CarControls/FlyButton",
            "--set",  // Back on the stick climbs (forward lowers the nose).
            "auto.axis=Gameplay@15:PlaneVertical=-0.5,2;Gameplay@17.6:PlaneHorizontal=0.3", "--set",
            "auto.press=Gameplay@19:" + kControls + "FlyControls/FlyingFireButton=down", "--set",
            "auto.quitOn=scene:Gameplay+45"});
  ASSERT_EQ(r.status, 0) << r.output;
  auto d = dump();
  auto& s = d["combat"]["dragonSpawner"];
  ASSERT_TRUE(s.is_object()) << d["combat"].dump();
  EXPECT_EQ(s["maximum"], 3);
  EXPECT_LE(s["alive"].get<int>(), 3);
  EXPECT_LE(s["count"].get<int>(), 3);
  EXPECT_GT(s["dragonDeaths"].get<int>(), 0) << "some fell to the guns";
  EXPECT_GT(s["spawnedTotal"].get<int>(), 3) << "and others took their places";
  EXPECT_GT(d["combat"]["dragonFireAnimations"].get<int>(), 0);
  EXPECT_LT(d["level"]["currentHealth"].get<float>(), 1000.f) << "their fire reached the pool";
}

}  // namespace
