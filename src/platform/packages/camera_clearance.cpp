#include "platform/packages/camera_clearance.h"

#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace sp {

Vec3 clearOfWalls(Engine& engine, const Vec3& pivot, const Vec3& wanted, std::uint32_t mask) {
  PhysicsWorld* world = engine.system<PhysicsWorld>();
  const Vec3 d = wanted - pivot;
  const float length = math::length(d);
  if (!world || length < 1e-3f) return wanted;
  RaycastHit hit;
  if (!world->linecast(pivot, wanted, hit, mask, false)) return wanted;
  const float keep = std::max(0.f, hit.distance - kCameraWallMargin);
  return pivot + d / length * keep;
}

}  // namespace sp
