#pragma once
// The player's numbers read from data/forms.json: the minigun's damage, reload and round speed,
// the fireball's reload and speed, the transformation waits and the car's ride height. Each
// default below is the value the game had in code; a missing file, a field of the wrong kind or
// a number out of its range is logged and keeps the default.
#include <string>

struct FormsTuning {
  int minigunDamage = 10;
  int upgradedMinigunDamage = 25;
  float minigunReload = 0.09f;
  float minigunSpeed = 160.f;
  float fireballReload = 0.8f;
  float fireballSpeed = 45.f;
  // Seconds: the flying vehicle's change to the robot or the car, the car's to the robot, the
  // robot's to the car.
  float transformationWait = 1.38f;
  float carToRobotWait = 3.28f;
  float robotToCarWait = 5.18f;
  // Height of the car's origin above the ground under its wheels.
  float carRideHeight = 0.83f;
};

FormsTuning parseFormsTuning(const std::string& text, const std::string& source);
FormsTuning loadFormsTuning(const std::string& path);
// The running engine's data/forms.json, read once per engine.
const FormsTuning& formsTuning();
