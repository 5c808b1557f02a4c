#pragma once
// The player's forms as the level places them: each one a tagged, announcing object on the
// player layer with its controller, model, damage receiver and effects. The control groups
// and cameras come from form_controls.cpp.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/template.h"

namespace sp {
class Light;
}

namespace scenes::gameplay {

// The walking robot of `robotIndex` (feet at the origin): character, model, effects, foot
// triggers, melee hit boxes sending "TakeDamage" as an int, and the baton "Danda".
sp::SceneObject& buildRobotForm(sp::SceneObject& parent, int robotIndex);

// The police car of `carIndex` with its aids, light bar, siren and radio (four songs).
sp::SceneObject& buildPoliceCarForm(sp::SceneObject& parent, int carIndex);

// The flying vehicle of `carIndex`: body without gravity, flight model, wings, two guns on a
// multi-weapon controller fired by the shooter, health (no ramming).
sp::SceneObject& buildFlyingForm(sp::SceneObject& parent, int carIndex);

// The bike with its rider; rams enemies.
sp::SceneObject& buildBikeForm(sp::SceneObject& parent, int robotIndex);

// The transformation robot with its burst of sparks each time it appears.
sp::SceneObject& buildTransformationRobot(sp::SceneObject& parent, int carIndex, int robotIndex);

// A burnt-out car with smoke rising, gone after kWreckLifetime seconds.
inline constexpr float kWreckLifetime = 15.f;
sp::TemplateRef wreckedCarTemplate();

}  // namespace scenes::gameplay
