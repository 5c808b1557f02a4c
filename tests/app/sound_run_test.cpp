// Every event a player should hear starts a clip: the real executable is played headless as a
// player would (menu clicks, the level's buttons, the aim and seek keys), and the dump's `sound`
// section (the audio layer's record of clips started) is read for each event's clip.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

const std::string kControls = "GameplayCanvas/GamePlayPanel/Controls/";
const std::string kGarage = "MainMenuPanel/GarageMenuCanvas/";

struct Heard {
  const char* event;
  const char* clip;
};

struct SoundCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<Heard> heard;
};

std::vector<std::string> inLevelOne(std::vector<std::string> extra) {
  std::vector<std::string> a = {"--set", "auto.play=career:0", "--set", "auto.objectiveOk=1"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

nlohmann::json soundOf(const std::string& name, const std::vector<std::string>& extra,
                       sptest::TempDir& dir) {
  std::vector<std::string> args = {"--headless", "--seed",       "7",
                                   "--seconds",  "300",          "--persistent-dir",
                                   dir.path(),   "--dump-state", dir.file(name + ".json")};
  args.insert(args.end(), extra.begin(), extra.end());
  auto r = sptest::runGame(args);
  EXPECT_EQ(r.status, 0) << name << "\n" << r.output;
  auto text = sp::files::readText(dir.file(name + ".json"));
  auto d = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  return d.is_object() ? d.value("sound", nlohmann::json()) : nlohmann::json();
}

std::uint64_t startsOf(const nlohmann::json& sound, const char* clip) {
  if (!sound.is_object() || !sound.contains("byClip")) return 0;
  return sound["byClip"].value(clip, std::uint64_t{0});
}

TEST(SoundRun, EveryEventAPlayerShouldHearStartsAClip) {
  const SoundCase runs[] = {
      {"menu",
       {"--set",
        "auto.click=MainMenu@1.5:" + kGarage + "BottomBar/Button3;MainMenu@3:" + kGarage +
            "GaragePanel/SelectButton",
        "--set", "auto.quitOn=scene:MainMenu+5"},
       {{"the menu's welcome line", "welcome"},
        {"the garage asks for a car", "selectACar"},
        {"the garage confirms the car", "carSelected"},
        {"a button pressed", "buttonSound"}}},
      {"fight",
       inLevelOne(
           {"--set", "auto.aim=enemy", "--set",
            "auto.press=Gameplay@19:" + kControls + "RobotControls/RobotFireButton=down", "--set",
            "auto.click=Gameplay@10:" + kControls +
                "RobotControls/ThrowButton;Gameplay@20:" + kControls + "RobotControls/ThrowButton",
            "--set", "auto.quitOn=levelComplete+7"}),
       {{"the player's guns", "playerGunShot"},
        {"the fireball", "fireballLaunch"},
        {"an enemy's death", "enemyDeath"},
        {"a hit on the player", "playerHurt"},
        {"the level won (fanfare)", "levelComplete"}}},
      {"pickup and transformation",
       inLevelOne({"--set", "auto.seek=pickup", "--set",
                   "auto.click=Gameplay@25:" + kControls + "RobotControls/TransformButton", "--set",
                   "auto.quitOn=scene:Gameplay+30"}),
       {{"a pickup taken", "pickup"}, {"the transformation", "transformSound"}}},
      {"destroyed",
       inLevelOne({"--frame-dt", "0.1", "--set", "auto.quitOn=levelFail+1"}),
       {{"the level failed", "levelFail"}}},
  };
  for (const SoundCase& run : runs) {
    SCOPED_TRACE(run.name);
    sptest::TempDir dir;
    nlohmann::json sound = soundOf(run.name, run.args, dir);
    ASSERT_TRUE(sound.is_object()) << "no sound section";
    for (const Heard& h : run.heard)
      EXPECT_GE(startsOf(sound, h.clip), 1u)
          << h.event << " (" << h.clip << ") not heard in " << sound["byClip"];
    // Each start names its clip and source and carries the game's time and frame.
    ASSERT_TRUE(sound["started"].is_array());
    EXPECT_FALSE(sound["started"].empty());
    double last = 0.0;
    for (const auto& s : sound["started"]) {
      EXPECT_FALSE(s.value("clip", "").empty()) << s;
      EXPECT_FALSE(s.value("source", "").empty()) << s;
      EXPECT_GE(s.value("time", -1.0), last) << "starts out of order: " << s;
      last = s.value("time", last);
    }
    EXPECT_GE(sound.value("starts", 0u), sound["started"].size());
  }
}

// The fail tune plays once, though every hit after the pool ran dry fails the level again; a
// burst of the guns is a rattle, not one clip per barrel per frame.
TEST(SoundRun, TheFailTuneOnceAndTheGunsThinnedOut) {
  sptest::TempDir dir;
  nlohmann::json fail =
      soundOf("fail", inLevelOne({"--frame-dt", "0.1", "--set", "auto.quitOn=levelFail+3"}), dir);
  EXPECT_EQ(startsOf(fail, "levelFail"), 1u) << fail["byClip"];

  nlohmann::json fight = soundOf(
      "guns",
      inLevelOne({"--set", "auto.aim=enemy", "--set",
                  "auto.press=Gameplay@5:" + kControls + "RobotControls/RobotFireButton=down",
                  "--set", "auto.quitOn=scene:Gameplay+8"}),
      dir);
  // Three seconds of fire at most one clip per 0.07 s: well under the two barrels' rounds.
  EXPECT_GE(startsOf(fight, "playerGunShot"), 5u) << fight["byClip"];
  EXPECT_LE(startsOf(fight, "playerGunShot"), 3.0 / 0.07 + 2) << fight["byClip"];
}

// One seed gives one sound record: the starts are stamped with game time, not the wall clock.
TEST(SoundRun, OneSeedGivesOneRecord) {
  auto args =
      inLevelOne({"--set", "auto.aim=enemy", "--set",
                  "auto.press=Gameplay@5:" + kControls + "RobotControls/RobotFireButton=down",
                  "--set", "auto.quitOn=scene:Gameplay+8"});
  sptest::TempDir a, b;
  nlohmann::json first = soundOf("a", args, a), second = soundOf("b", args, b);
  ASSERT_TRUE(first.is_object());
  EXPECT_EQ(first, second);
}

}  // namespace
