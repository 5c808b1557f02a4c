// The player's forms end to end in the real executable: a survival level with flight and the
// bike, every form button pressed as a player would, then pause and Home; the dump's forms
// section tells the story.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

TEST(FormsRun, RobotCarFlyingBikeAndBackThroughTheButtons) {
  sptest::TempDir dir;
  // Level index 3 offers flight and the bike; survival never wins by score.
  sp::files::writeAtomic(dir.file("prefs.json"), std::string(R"({"Locked3": {"int": 1}})"));
  const std::string c = "GameplayCanvas/GamePlayPanel/Controls/";
  const std::string clicks =
      "Gameplay@3:" + c + "RobotControls/CarButton;Gameplay@14:" + c +
      "CarControls/FlyButton;Gameplay@20:" + c + "FlyControls/BikeButton;Gameplay@25:" + c +
      "BikeControls/FlyButton;Gameplay@27:" + c + "FlyControls/RobotButton;Gameplay@31:" + c +
      "RobotControls/CarButton;Gameplay@38:" + c + "CarControls/FlyButton;Gameplay@41:" + c +
      "FlyControls/LandButton;Gameplay@44:GameplayCanvas/GamePlayPanel/PauseButton;"
      "Gameplay@45:GameplayCanvas/PausePanel/HomeButton";
  auto r = sptest::runGame(
      {"--headless",
       "--seed",
       "3",
       "--persistent-dir",
       dir.path(),
       "--set",
       "auto.play=survival:3",
       "--set",
       "auto.objectiveOk=1",
       "--set",
       "auto.strike=40/1",
       "--set",
       "auto.click=" + clicks,
       "--set",
       "auto.axis=Gameplay@9:Vertical=1,4;Gameplay@16:PlaneVertical=0.5,3;Gameplay@22:Vertical=1,2",
       "--set",
       "auto.quitOn=scene:MainMenu#2",
       "--seconds",
       "240",
       "--dump-state",
       dir.file("f.json")});
  ASSERT_EQ(r.status, 0) << r.output;
  auto text = sp::files::readText(dir.file("f.json"));
  ASSERT_TRUE(text);
  auto dump = nlohmann::json::parse(*text);
  EXPECT_EQ(dump["activeScene"], "MainMenu");
  const auto& forms = dump["forms"];

  // Each change of form, with the camera that drew from then on.
  std::vector<std::string> seen, cameras;
  std::vector<double> times;
  for (const auto& e : forms["log"])
    if (e["event"] == "form") {
      seen.push_back(e["form"]);
      cameras.push_back(e["camera"]);
      times.push_back(e["time"]);
    }
  const std::vector<std::string> expected = {
      "robot", "transforming", "car", "flying", "bike", "flying", "transforming",
      "robot", "transforming", "car", "flying", "car",  "car"};
  EXPECT_EQ(seen, expected);
  const std::vector<std::string> expectedCameras = {
      "RobotCamera",  "LevelCamera", "CarCamera",   "FlightCamera", "BikeCamera",
      "FlightCamera", "LevelCamera", "RobotCamera", "LevelCamera",  "CarCamera",
      "FlightCamera", "LevelCamera", "CarCamera"};
  EXPECT_EQ(cameras, expectedCameras);
  ASSERT_EQ(times.size(), expected.size());
  EXPECT_NEAR(times[2] - times[1], 5.18, 0.05) << "robot to car";
  EXPECT_NEAR(times[7] - times[6], 1.38, 0.05) << "flying to robot";
  EXPECT_NEAR(times[12] - times[11], 0.1, 0.05) << "the car's controls after landing";

  EXPECT_GT(forms["distanceDriven"].get<float>(), 5.f);
  EXPECT_GT(forms["distanceFlown"].get<float>(), 50.f);
  // The flying form took the car's health, the bike the flying form's.
  EXPECT_EQ(forms["health"]["flyBike"]["currentHealth"], forms["health"]["car"]["currentHealth"]);
  EXPECT_EQ(forms["health"]["bike"]["currentHealth"], forms["health"]["flyBike"]["currentHealth"]);
  EXPECT_EQ(forms["form"], "car");
  EXPECT_EQ(forms["forms"]["flyBike"]["active"], false) << "no second form left flying";
  // One announcement per form taken: robot, car, flying, bike, flying, robot, car, flying, car.
  EXPECT_EQ(forms["activePlayerEvents"], 9);
}

}  // namespace
