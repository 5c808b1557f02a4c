#pragma once
// The police car of a catalog car index: body in that car's colours, cabin with windows, four
// wheels, head and tail lamps and a light bar with red and blue lamps. The origin is the
// middle of the car's hull (as the car controller's body has it), wheels touching the ground
// 0.83 below.
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

namespace scenes {

struct PoliceCarModel {
  sp::SceneObject* body = nullptr;      // the car's look, under `parent`
  sp::SceneObject* lightBar = nullptr;  // carries the bar's lamps
  // Front left, front right, rear left, rear right: hand them to the car controller.
  sp::Transform* wheels[4] = {};
  // Each red and blue lamp has its own light; the lamp glows while its light is on.
  std::vector<sp::Light*> redLights;
  std::vector<sp::Light*> blueLights;
  // The bar's white flashers, shown and hidden as a group.
  std::vector<sp::SceneObject*> flashers;
};

// Distance from the hull's middle to the ground under the wheels.
inline constexpr float kPoliceCarRideHeight = 0.83f;

PoliceCarModel buildPoliceCarModel(sp::SceneObject& parent, int carIndex);

// The car's body shell alone (hull, cabin, lamps, light bar), for the flying vehicle.
PoliceCarModel buildPoliceCarShell(sp::SceneObject& parent, int carIndex);

}  // namespace scenes
