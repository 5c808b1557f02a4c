#pragma once
// Diagnostic helpers around pickups; neither changes play.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/layers.h"

// Every physics step, casts a box forward up to 300 m and logs what it meets.
class PickupBoxCast : public sp::Component {
  SP_COMPONENT(PickupBoxCast)
 public:
  std::uint32_t layerMask = sp::kDefaultQueryMask;
  float maxDistance = 300.f;

  void onPhysicsStep() override;
};

// Keeps a reference to a mesh; no behaviour.
class SpawnPointsOnMesh : public sp::Component {
  SP_COMPONENT(SpawnPointsOnMesh)
 public:
  std::vector<sp::Vec3> mesh;
};
