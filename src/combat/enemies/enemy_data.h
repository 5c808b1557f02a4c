#pragma once
// Plain records the enemy behaviours are tuned with.
#include <string>

// Clip names on a legacy clip player.
struct AnimationClass {
  std::string death = "death";
  std::string walk = "walk";
  std::string run = "run";
  std::string idle = "idle";
  std::string shootCanon = "shootCanon";
  std::string shootRocket = "shootRocket";
};
struct AnimationsLegacy : AnimationClass {};

struct Health {
  int totalHealth = 0;
  int currentHealth = 0;
};

struct MechTypeClass {
  float distanceToDetect = 120.f;
  float distanceToAttack = 90.f;  // not read
};
