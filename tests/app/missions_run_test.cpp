// The missions in the real executable, survival mode, from an empty persistent folder: the
// marker's fight won with strikes, the chase of the getaway car from its own marker, the level
// countdown and the interstitial countdown at 75 s, the time-up fail, one seed giving one dump,
// and the first career level's tutorial on a fresh install only.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

// Defined ahead of the argument lists below because kFight reads it while it is itself being
// initialized, and objects at namespace scope in one source file are initialized in the order they
// are defined.
const std::string kObjectiveOk = "GameplayCanvas/ObjectivePanel/ObjectiveOkButton";

// GoogleTest builds a new fixture object for each test, so every test starts with its own
// temporary folder, the survival mode and a dump counter at 0. What one play() saves is still
// there for the next play() of the same test unless another folder is passed.
class MissionsRun : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  // The value given to auto.play. play() reads it on each call, so a test that wants another mode
  // sets it before its first run.
  std::string mode = "survival:0";

  // The run's dump; null when it could not be read.
  nlohmann::json play(const std::string& seconds, std::vector<std::string> extra,
                      sptest::GameRun& run, const std::string& folder = "") {
    // Each run gets its own dump name (dump0.json, then dump1.json), so a run that writes nothing
    // yields null instead of the dump of the run before it. The dump goes into dir even when the
    // saves go to another folder.
    const std::string dump = dir.file("dump" + std::to_string(runs_++) + ".json");
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "1",
                                     "--persistent-dir",
                                     folder.empty() ? dir.path() : folder,
                                     "--set",
                                     "auto.play=" + mode,
                                     "--seconds",
                                     seconds,
                                     "--dump-state",
                                     dump};
    args.insert(args.end(), extra.begin(), extra.end());
    run = sptest::runGame(args);
    auto text = sp::files::readText(dump);
    // With exceptions turned off, a torn dump becomes a discarded value instead of throwing out of
    // the helper.
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
  // Reads the saved preferences in dir, so it does not see runs that were given another folder. A
  // missing file, broken JSON, a missing key and an entry without "int" all give -1, which no
  // expected value here equals.
  int pref(const std::string& key) {
    auto text = sp::files::readText(dir.file("prefs.json"));
    auto prefs = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    return prefs.is_object() && prefs.contains(key) ? prefs[key].value("int", -1) : -1;
  }
  // The parameters are compared as a whole object: an event with another level number, or with one
  // more parameter, does not count.
  static bool hasCompletedEvent(const nlohmann::json& dump) {
    for (const auto& e : dump["analytics"]["events"])
      if (e["name"] == "LevelProgression" &&
          e["parameters"] == nlohmann::json{{"LevelCompleted", 0}})
        return true;
    return false;
  }

 private:
  int runs_ = 0;
};

// The robot walks into the marker 20 m up the road, the mission's robots fall to the strikes,
// and closing the end statement at 28 s brings the complete screen.
const std::vector<std::string> kFight = {
    "--set", "auto.objectiveOk=1",         "--set", "auto.seek=point:7.5,40.5",
    "--set", "auto.strike=100/1",          "--set", "auto.click=Gameplay@28:" + kObjectiveOk,
    "--set", "auto.quitOn=levelComplete+1"};

TEST_F(MissionsRun, TheMarkersFightIsWonAndOneSeedGivesOneDump) {
  sptest::GameRun run;
  auto d = play("240", kFight, run);
  // Fatal, because after a failed run the dump may be null and the checks below would only bury
  // the run's output.
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("automation: quit on levelComplete+1"), std::string::npos);
  const auto& m = d["missions"];
  const auto& fight = m["groups"][0]["missions"][0];
  EXPECT_EQ(fight["name"], "Enemies1");
  EXPECT_EQ(fight["type"], "Enemies");
  EXPECT_EQ(fight["isActive"], false);
  EXPECT_EQ(fight["liveTargets"], nlohmann::json::array());
  EXPECT_EQ(fight["deal"], 0);  // the deal went with the robots
  EXPECT_EQ(m["groups"][0]["isActive"], false);
  EXPECT_EQ(m["currentSemiMissionName"], "Enemies1");
  EXPECT_EQ(m["objective"]["heading"], "Deal broken up");
  EXPECT_EQ(m["objective"]["shown"], false);
  EXPECT_EQ(m["LevelsUnlocked"], 2);
  // The dump shows the value in memory; this reads the same value back from the preferences file,
  // so the unlock also has to have been saved.
  EXPECT_EQ(pref("LevelsUnlocked"), 2);
  EXPECT_TRUE(hasCompletedEvent(d)) << d["analytics"];
  EXPECT_EQ(d["level"]["screen"], "levelComplete");
  EXPECT_EQ(d["level"]["won"], true);
  // The time scale is tiny but not zero, and the 1e-7 tolerance is narrow enough to tell 0.00001
  // from a full stop at 0 as well as from normal speed.
  EXPECT_NEAR(d["level"]["timeScale"].get<double>(), 0.00001, 1e-7);

  sptest::TempDir other;
  sptest::GameRun again;
  // The repeat needs an empty folder of its own: in the first one LevelsUnlocked is already 2, so
  // the two runs would not start alike.
  auto d2 = play("240", kFight, again, other.path());
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(d["missions"], d2["missions"]);
  EXPECT_EQ(d["level"], d2["level"]);
  EXPECT_EQ(d["frame"], d2["frame"]);
}

TEST_F(MissionsRun, At75SecondsTheCountdownHasRunSinceTheLevelsFirstFrameAndTheInterstitialOnce) {
  sptest::GameRun run;
  auto d = play("75", {"--set", "auto.strike=100/1"}, run);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto& clock = d["missions"]["timeScript"];
  // Game time also counts what passed before the level began, so the level's start is subtracted
  // to get the time the countdown has been running.
  const double since = d["gameTime"].get<double>() - d["level"]["startedAt"].get<double>();
  EXPECT_GT(since, 60.0);
  // The countdown starts at 300 s and may be off by one frame at 60 frames a second plus a
  // millisecond of rounding, about 0.018 s in all.
  EXPECT_NEAR(clock["time"].get<double>(), 300.0 - since, 1.0 / 60.0 + 1e-3);
  const int left = static_cast<int>(clock["time"].get<double>());
  // Minutes and seconds are whole numbers without zero padding: 230.4 s left shows as "3:50", and
  // 185 s would show as "3:5".
  EXPECT_EQ(clock["display"], std::to_string(left / 60) + ":" + std::to_string(left % 60));
  EXPECT_EQ(clock["timeUp"], false);
  const auto& ads = d["missions"]["timerscript"];
  EXPECT_EQ(ads["shown"], true);
  EXPECT_EQ(ads["timeOn"], false);
  EXPECT_EQ(ads["timeleft"], 0.0);
  // Exactly one request: a countdown that started over after firing, or fired on every frame past
  // zero, would give more.
  EXPECT_EQ(d["ads"]["requestsByKind"]["video interstitial"], 1);
  EXPECT_EQ(d["level"]["screen"], "gamePlay");
}

TEST_F(MissionsRun, PastFiveMinutesTheLevelFailsWithTimeUp) {
  sptest::GameRun run;
  // The 320 s budget leaves 20 s over the 300 s countdown for reaching the level. The run is meant
  // to stop earlier, at the fail screen, through auto.quitOn.
  auto d = play("320", {"--set", "auto.strike=100/1", "--set", "auto.quitOn=levelFail"}, run);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(d["level"]["screen"], "levelFail");
  EXPECT_EQ(d["level"]["levelFail"], "timeUp");
  EXPECT_EQ(d["missions"]["timeScript"]["timeUp"], true);
  EXPECT_EQ(d["missions"]["timeScript"]["display"], "0:0");
  EXPECT_NEAR(d["level"]["timeScale"].get<double>(), 0.00001, 1e-7);
}

// The chase marker stands on the cross street west of the spawn; the getaway car starts up the
// avenue and races down it toward the crossing.
const std::vector<std::string> kChase = {"--set", "auto.objectiveOk=1",
                                         "--set", "auto.seek=point:-20,12.5",
                                         "--set", "auto.strike=100/1"};

TEST_F(MissionsRun, TheGetawayCarRacesDownTheAvenueAndWreckingItWinsTheLevel) {
  sptest::GameRun run;
  auto mid = play("19", kChase, run);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto& chase = mid["missions"]["groups"][2];
  EXPECT_EQ(chase["type"], "Chase");
  EXPECT_EQ(chase["isActive"], true);
  EXPECT_EQ(mid["missions"]["groups"][0]["isActive"], false);
  EXPECT_EQ(mid["missions"]["currentSemiMissionName"], "Chase1");
  ASSERT_EQ(chase["missions"][0]["liveTargets"].size(), 1u) << chase;
  const auto& car = chase["missions"][0]["liveTargets"][0];
  EXPECT_EQ(car["name"], "GetawayCar");
  // Put down at (4.5, 100) heading south down the avenue's lane.
  const auto& at = car["position"];
  EXPECT_NEAR(at[0].get<double>(), 4.5, 1.0);
  EXPECT_LT(at[2].get<double>(), 100.0 - 30.0);
  EXPECT_GT(car["speed"].get<double>(), 5.0);
  EXPECT_EQ(mid["missions"]["objective"]["heading"], "Pursuit");

  sptest::TempDir other;
  std::vector<std::string> toTheEnd = kChase;
  toTheEnd.insert(toTheEnd.end(), {"--set", "auto.click=Gameplay@30:" + kObjectiveOk, "--set",
                                   "auto.quitOn=levelComplete+1"});
  sptest::GameRun whole;
  auto d = play("120", toTheEnd, whole, other.path());
  ASSERT_EQ(whole.status, 0) << whole.output;
  EXPECT_NE(whole.output.find("automation: strike GetawayCar"), std::string::npos);
  const auto& done = d["missions"]["groups"][2];
  EXPECT_EQ(done["isActive"], false);
  EXPECT_EQ(done["missions"][0]["isActive"], false);
  EXPECT_EQ(done["missions"][0]["liveTargets"], nlohmann::json::array());
  EXPECT_EQ(d["missions"]["objective"]["heading"], "Suspect stopped");
  EXPECT_EQ(d["missions"]["LevelsUnlocked"], 2);
  EXPECT_TRUE(hasCompletedEvent(d)) << d["analytics"];
  EXPECT_EQ(d["level"]["screen"], "levelComplete");
  EXPECT_NEAR(d["level"]["timeScale"].get<double>(), 0.00001, 1e-7);
}

TEST_F(MissionsRun, AFreshInstallIsTaughtTheTransformAndDriveInCareerLevelOneOnlyOnce) {
  // Has to come before the first play(), which copies the mode into the arguments.
  mode = "career:0";
  const std::string controls = "GameplayCanvas/GamePlayPanel/Controls/";
  sptest::GameRun run;
  auto first = play("12",
                    {"--set", "auto.objectiveOk=1", "--set",
                     "auto.click=Gameplay@4:" + controls + "RobotControls/TransformButton"},
                    run);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto& taught = first["missions"]["tutorial"];
  EXPECT_EQ(taught["Tu"], 1);
  EXPECT_EQ(taught["seqIndex"], 1);  // the transform step done by its button
  EXPECT_EQ(taught["running"], "Drive");
  EXPECT_EQ(taught["control"], controls + "CarControls/GasButton");
  EXPECT_EQ(taught["sequenceComplete"], false);
  // The player is now a car, so the click really changed the form and did not merely advance the
  // tutorial's index.
  EXPECT_EQ(first["level"]["activeForm"]["playerState"], "car");

  // Runs on the same persistent folder as the first, which is what makes it a later start and not
  // a fresh install. No transform click is given, so the player is still a robot at the end.
  auto second = play("12", {"--set", "auto.objectiveOk=1"}, run);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(second["missions"]["tutorial"]["running"], nullptr);
  EXPECT_EQ(second["level"]["activeForm"]["playerState"], "robot");
}

}  // namespace
