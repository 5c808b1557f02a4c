#include "platform/packages/camera_clearance.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

bool cameraClearanceIsWall(const Collider* c, float smallest) {
  if (!c) return false;
  const Vec3 size = c->bounds().size;
  return std::max({size.x, size.y, size.z}) >= smallest;
}

}  // namespace

Vec3 clearOfWalls(Engine& engine, const Vec3& pivot, const Vec3& wanted, std::uint32_t mask,
                  float smallest) {
  PhysicsWorld* world = engine.system<PhysicsWorld>();
  const Vec3 d = wanted - pivot;
  const float length = math::length(d);
  if (!world || length < 1e-3f) return wanted;
  const Vec3 dir = d / length;
  float keep = length;
  // A ray finds a wall the sphere starts in (a pivot close to a wall); the sphere finds one
  // the ray slips past at a grazing angle.
  for (const RaycastHit& h : world->raycastAll(pivot, dir, length, mask, false))
    if (cameraClearanceIsWall(h.collider, smallest)) {
      keep = h.distance - kCameraWallMargin;
      break;
    }
  RaycastHit hit;
  if (world->sphereCast(pivot, kCameraRadius, dir, hit, length, mask, false) &&
      cameraClearanceIsWall(hit.collider, smallest))
    keep = std::min(keep, hit.distance);
  if (keep >= length) return wanted;
  return pivot + dir * std::max(0.f, keep);
}

namespace {

bool occluderFadeUnder(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

bool OccluderFade::isFaded(const MeshRenderer& r) const {
  return std::any_of(faded_.begin(), faded_.end(),
                     [&](const Faded& f) { return f.renderer.get() == &r; });
}

void OccluderFade::update(Engine& engine, const Vec3& eye, const Vec3& pivot,
                          const SceneObject* target) {
  for (Faded& f : faded_) f.seen = false;
  PhysicsWorld* world = engine.system<PhysicsWorld>();
  if (world && mask) {
    std::vector<Collider*> found;
    const Vec3 d = pivot - eye;
    // The sight line's box, stopping short of the target: what stands right beside the
    // player stays solid, it is what the player fights.
    const float length = math::length(d) - targetClearance;
    if (length > 0.1f) {
      const Vec3 dir = d / math::length(d);
      const Vec3 half(sightHalfWidth, sightHalfWidth, length * 0.5f);
      for (Collider* c : world->overlapBox(eye + dir * (length * 0.5f), half,
                                           math::lookRotation(dir), mask, false))
        found.push_back(c);
    }
    for (Collider* c : world->overlapSphere(eye, nearRadius, mask, false)) found.push_back(c);
    for (Collider* c : found) {
      if (!c || occluderFadeUnder(&c->object(), target)) continue;
      const Vec3 size = c->bounds().size;
      if (std::max({size.x, size.y, size.z}) > maxSize) continue;
      for (MeshRenderer* r : c->object().getComponentsInChildren<MeshRenderer>(false)) {
        auto it = std::find_if(faded_.begin(), faded_.end(),
                               [&](const Faded& f) { return f.renderer.get() == r; });
        if (it == faded_.end()) {
          const float own = r->sharedMaterial() ? r->sharedMaterial()->color.a : 1.f;
          // Already see-through (an effect): left as it is.
          if (own < 0.999f) continue;
          faded_.push_back({Ref<MeshRenderer>(r), own, r->isStatic, true});
          r->isStatic = false;
          it = faded_.end() - 1;
        }
        it->seen = true;
        r->material().color.a = alpha;
      }
    }
  }
  for (Faded& f : faded_)
    if (!f.seen) giveBack(f);
  std::erase_if(faded_, [](const Faded& f) { return !f.seen || !f.renderer; });
}

void OccluderFade::giveBack(Faded& f) {
  if (MeshRenderer* r = f.renderer.get()) {
    r->material().color.a = f.alpha;
    r->isStatic = f.wasStatic;
  }
}

void OccluderFade::clear() {
  for (Faded& f : faded_) giveBack(f);
  faded_.clear();
}

}  // namespace sp
