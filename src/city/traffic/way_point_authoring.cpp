#include "city/traffic/way_point_authoring.h"

#include <string>

#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"

void SpawnWayPoints::SpawnWayPointsOnMesh() {
  std::vector<sp::Vec3> vertices = mesh;
  const sp::Transform* space = &transform();
  if (vertices.empty() && meshfilter) {
    vertices = meshfilter->vertices();
    space = &meshfilter->transform();
  }
  if (!wayPoint || skipOffset <= 0) {
    sp::log::warn(toString(), ": needs a way-point template and a positive skip offset");
    return;
  }
  const int count = static_cast<int>(vertices.size());
  for (int i = std::max(0, startingVertex); i + skipOffset < count; i += 2 * skipOffset) {
    sp::Vec3 a = space->transformPoint(vertices[i]);
    sp::Vec3 b = space->transformPoint(vertices[i + skipOffset]);
    sp::log::info(i, " ", a.x, ",", a.y, ",", a.z);
    sp::SceneObject& first = engine().instantiate(wayPoint, a, sp::math::identity(), &object());
    sp::SceneObject& second = engine().instantiate(wayPoint, b, sp::math::identity(), &object());
    first.setName(std::to_string(i));
    second.setName(std::to_string(i + skipOffset));
    first.transform().lookAt(b);
    second.transform().setRotation(first.transform().rotation());
  }
}

sp::SceneObject* CreatingWayPointSystem::placeAtPointer(const sp::Vec2& screenPoint,
                                                        const sp::Vec2& viewportSize) {
  sp::Camera* cam = sp::Camera::main(engine());
  if (!cam) return nullptr;
  sp::CameraRay ray = cam->screenPointToRay(screenPoint, viewportSize.x, viewportSize.y);
  sp::RaycastHit hit;
  if (!sp::PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, hit)) return nullptr;
  sp::SceneObject& cube = object().createChild("WayPoint");
  cube.transform().setPosition(hit.point);
  cube.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Box);
  return &cube;
}
