#pragma once
// Authoring tools for way points; neither does anything while the game runs.
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

// Places pairs of way points on a mesh's vertices: vertex i and i + skipOffset, stepping by
// 2 × skipOffset; the first of a pair faces the second, the second takes the first's facing.
class SpawnWayPoints : public sp::Component {
  SP_COMPONENT(SpawnWayPoints)
 public:
  sp::Ref<sp::MeshCollider> meshfilter{"meshfilter"};
  sp::TemplateRef wayPoint;
  // When empty, the vertices of `meshfilter` (in its object's space).
  std::vector<sp::Vec3> mesh;
  sp::Vec3 positionOffset{0.f};  // not used
  int startingVertex = 0;
  int skipOffset = 5;
  int maxVertices = 10;  // not used

  void SpawnWayPointsOnMesh();
};

// Drops a cube where the main camera's pointer ray meets a collider (while the button is held).
class CreatingWayPointSystem : public sp::Component {
  SP_COMPONENT(CreatingWayPointSystem)
 public:
  // Returns the cube made, or none when the ray meets nothing.
  sp::SceneObject* placeAtPointer(const sp::Vec2& screenPoint, const sp::Vec2& viewportSize);
};
