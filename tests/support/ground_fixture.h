#pragma once
// A flat static ground at y = 0, `size` across, for the small physics scenes of the tests. A
// triangle mesh, because rays against one huge box lose precision and wheels would miss it now
// and then.
#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace sptest {

inline sp::SceneObject& addGround(sp::Scene& s, float size = 400.f) {
  sp::SceneObject& g = s.createObject("Ground");
  float h = size * 0.5f;
  g.addComponent<sp::MeshCollider>(
      std::vector<sp::Vec3>{{-h, 0.f, -h}, {-h, 0.f, h}, {h, 0.f, h}, {h, 0.f, -h}},
      std::vector<int>{0, 1, 2, 0, 2, 3});
  return g;
}

}  // namespace sptest
