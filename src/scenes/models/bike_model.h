#pragma once
// The police bike with its rider (the robot of `robotIndex`, seated): frame, tank, seat, two
// wheels, handlebar, head lamp and a small red-blue lamp pair at the back. Origin on the
// ground; everything hangs under "LeanModel", the child the bike controller leans.
#include "platform/core/engine.h"

namespace scenes {

struct BikeModel {
  sp::SceneObject* leanModel = nullptr;
  sp::Transform* frontWheel = nullptr;
  sp::Transform* rearWheel = nullptr;
};

BikeModel buildBikeModel(sp::SceneObject& parent, int robotIndex);

}  // namespace scenes
