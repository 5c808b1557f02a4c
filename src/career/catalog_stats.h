#pragma once
// Garage stats of a car and of a robot, four floats each.

struct CarSpecs {
  float engine = 0.f;
  float speed = 0.f;
  float grip = 0.f;
  float acceleration = 0.f;
};

struct RobotSpecs {
  float energy = 0.f;
  float ammo = 0.f;
  float fireRate = 0.f;
  float speed = 0.f;
};
