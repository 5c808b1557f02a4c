#pragma once
// Templates the level shares with weapons and enemies.
#include "platform/core/template.h"

struct ObjectContainer {
  sp::TemplateRef wreckedCar;
  sp::TemplateRef enemyDeathParticles;
  sp::TemplateRef playerMinigunMissileDefault;
  sp::TemplateRef playerMinigunMissileUpgraded;
};
