#pragma once
// What the city-life components need from the level: the player's forms, the active-player
// notice, the level settings and the destroyed-car report, through the level's link
// (foundation/level_link.h). One place, so the components stay small.
#include "platform/core/engine.h"

namespace city {

struct PlayerForms {
  sp::SceneObject* car = nullptr;
  sp::SceneObject* robot = nullptr;
};

// The level's car and robot objects (either may be none).
PlayerForms playerForms();
// The form the player controls now, or none.
sp::Transform* currentPlayer();
// Raised with the transform of the player form that has just become active.
sp::Event<sp::Transform*>& activePlayerEvent();
// The level's pickup despawn distance (80 without a level manager).
float pickupDespawnDistance();
// Adds one to the level's destroyed-car count; false when no level manager exists.
bool addDestroyedCar();

}  // namespace city
