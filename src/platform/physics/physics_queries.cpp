// Ray, line, overlap and sweep queries.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>
#include "platform/physics/bullet_math.h"

#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

using bullet::bt;
using bullet::vec;

// Keeps the end point finite when a caller passes a huge or infinite distance.
constexpr float kMaxQueryLength = 100000.f;
// Overlap queries count surfaces up to this far apart as touching.
constexpr float kTouchTolerance = 1e-3f;

// Applied in two steps: object() on whole Bullet objects before the costly tests, then collider()
// on the collider that was actually hit. A null `ignore` leaves no body out.
struct Filter {
  std::uint32_t mask = kDefaultQueryMask;
  bool triggers = false;
  const Rigidbody* ignore = nullptr;

  // Cheap test on the Bullet object (a body's compound holds solid colliders only).
  bool object(const btCollisionObject* o) const {
    auto* info = o ? static_cast<const ObjInfo*>(o->getUserPointer()) : nullptr;
    if (!info) return false;
    if (ignore && info->body == ignore) return false;
    if (info->collider) return collider(info->collider);
    // Layers and body colliders can differ within one body, so its children are judged later, one
    // by one, by collider().
    return true;
  }
  bool collider(const Collider* c) const {
    if (!c) return false;
    if (!triggers && c->isTrigger()) return false;
    if (ignore && c->attachedRigidbody() == ignore) return false;
    return (mask & layerBit(c->object().layer())) != 0;
  }
};

// The child index matters only for a body's compound; an object with a single collider ignores it,
// so a triangle number passed here does no harm.
Collider* colliderAt(const btCollisionObject* o, int child) {
  auto* info = static_cast<const ObjInfo*>(o->getUserPointer());
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  return physics_internal::colliderOf(o, child);
}

// Whether a world point lies inside a (convex) shape; meshes have no inside.
bool shapeContains(const btCollisionShape* s, const btTransform& world, const btVector3& p) {
  // In the shape's own space the tests need no rotation.
  btVector3 l = world.invXform(p);
  switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
      return std::abs(l.x()) <= h.x() && std::abs(l.y()) <= h.y() && std::abs(l.z()) <= h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return l.length() <= static_cast<const btSphereShape*>(s)->getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(s);
      int axis = c->getUpAxis();
      // Nearest point of the capsule's core segment.
      btVector3 q(0, 0, 0);
      // With half height 1 and radius 0.5, a point 1.4 along the axis is nearest to 1 and lies 0.4
      // away, so it is inside.
      q[axis] = std::clamp(l[axis], -c->getHalfHeight(), c->getHalfHeight());
      return (l - q).length() <= c->getRadius();
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCompoundShape*>(s);
      // Each child is tested in its own placement; being inside one of them is enough.
      for (int i = 0; i < c->getNumChildShapes(); ++i)
        if (shapeContains(c->getChildShape(i), world * c->getChildTransform(i), p)) return true;
      return false;
    }
    default:
      return false;
  }
}

// Whether the collider hit through (object, child) contains a point.
bool hitContains(const btCollisionObject* o, int child, const btVector3& p) {
  auto* info = static_cast<const ObjInfo*>(o->getUserPointer());
  const btCollisionShape* s = o->getCollisionShape();
  // For a body's compound only the child that was hit is tested, so a ray starting inside one
  // collider can still hit another of the same body. A compound collider with its own Bullet
  // object is tested as a whole.
  if (!info->collider && s->isCompound()) {
    auto* comp = static_cast<const btCompoundShape*>(s);
    if (child < 0 || child >= comp->getNumChildShapes()) return false;
    return shapeContains(comp->getChildShape(child),
                         o->getWorldTransform() * comp->getChildTransform(child), p);
  }
  return shapeContains(s, o->getWorldTransform(), p);
}

// One result as Bullet reports it, before it is turned into a RaycastHit. `fraction` is the share
// of the query's length covered; `point` is filled in only by sweeps, since rays work it out from
// the fraction.
struct RawHit {
  const btCollisionObject* obj;
  int child;
  float fraction;
  btVector3 normal;
  btVector3 point;
};

struct RayAll : btCollisionWorld::RayResultCallback {
  Filter filter;
  std::vector<RawHit> hits;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet uses this one field for the child number in a compound and for the triangle number in
    // a mesh; -1 means neither was given.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    // A local normal is only rotated into the world, never moved, as it is a direction.
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), n, {}});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep every hit
  }
};

// The nearest hit only: the ray shortens as hits come in, as Bullet's own closest-hit query
// does, but hits we skip (filtered, or containing the start) leave it as it was.
struct RayFirst : btCollisionWorld::RayResultCallback {
  Filter filter;
  btVector3 from;
  RawHit best{};
  Collider* bestCollider = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = colliderAt(r.m_collisionObject, child);
    // The collider filter has to run here and not afterwards: accepting a hit shortens the ray,
    // and a rejected collider would then hide valid ones behind it.
    if (!filter.collider(c) || hitContains(r.m_collisionObject, child, from))
      return m_closestHitFraction;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    best = {r.m_collisionObject, child, static_cast<float>(r.m_hitFraction), n, {}};
    bestCollider = c;
    m_collisionObject = r.m_collisionObject;
    // Bullet drops later hits beyond this fraction, so the last one accepted is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    return m_closestHitFraction;
  }
};

// Collects hits without shortening the sweep, because sweep() still has to discard colliders that
// were touched at the start. Despite its name, Bullet's m_hitPointLocal holds a world position
// here.
struct SweepAll : btCollisionWorld::ConvexResultCallback {
  Filter filter;
  std::vector<RawHit> hits;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back(
        {r.m_hitCollisionObject, child, static_cast<float>(r.m_hitFraction), n, r.m_hitPointLocal});
    return m_closestHitFraction;
  }
};

// Gathers what touches `self`, the probe. A collider is added once for each contact point, so the
// list holds repeats until sortByCreation removes them.
struct OverlapAll : btCollisionWorld::ContactResultCallback {
  Filter filter;
  const btCollisionObject* self = nullptr;
  std::vector<Collider*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && filter.object(o);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > kTouchTolerance) return 0;
    // Bullet may hand over the probe as either side, so the other one is picked by comparing with
    // it.
    bool otherIs1 = w0->getCollisionObject() == self;
    const btCollisionObjectWrapper* w = otherIs1 ? w1 : w0;
    int idx = otherIs1 ? i1 : i0;
    // Without an index for the contact itself, the wrapper's own index tells which child of a
    // compound it stands for.
    if (idx < 0) idx = w->m_index;
    Collider* c = colliderAt(w->getCollisionObject(), idx);
    if (filter.collider(c)) found.push_back(c);
    return 0;
  }
};

// Sorting puts repeats side by side, which std::unique needs, and makes the result independent of
// the order in which Bullet reports contacts.
void sortByCreation(std::vector<Collider*>& v) {
  std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
  });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

RaycastHit makeHit(Collider* c, const Vec3& point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.collider = c;
  h.colliderObject = &c->object();
  h.rigidbody = c->attachedRigidbody();
  // With a body this is the body's object, so a hit on a child collider leads to the whole thing;
  // colliderObject keeps the child.
  h.object = h.rigidbody ? &h.rigidbody->object() : &c->object();
  h.point = point;
  Vec3 n = vec(normal);
  float len = glm::length(n);
  // A normal too short to normalise becomes straight up, so callers get unit length.
  h.normal = len > 1e-6f ? n / len : Vec3(0.f, 1.f, 0.f);
  h.distance = distance;
  return h;
}

// The ray's direction made unit and its length capped; false for no ray at all.
bool rayLine(const Vec3& direction, float maxDistance, Vec3& dir, float& dist) {
  float len = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is refused too.
  if (len < 1e-8f || !(maxDistance > 0.f)) return false;
  // The length of `direction` does not affect the reach: (0, 0, 5) with a maximum of 10 still ends
  // 10 away.
  dir = direction / len;
  dist = std::min(maxDistance, kMaxQueryLength);
  return true;
}

// The nearest hit along a ray, skipping colliders that contain the start.
bool firstRayHit(btDiscreteDynamicsWorld* world, const Vec3& origin, const Vec3& direction,
                 float maxDistance, const Filter& f, RaycastHit& hit) {
  Vec3 dir;
  float dist;
  if (!rayLine(direction, maxDistance, dir, dist)) return false;
  btVector3 from = bt(origin), to = bt(origin + dir * dist);
  RayFirst cb;
  cb.filter = f;
  cb.from = from;
  // Mesh triangles are hit only from their front, so a ray coming from behind passes through.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  world->rayTest(from, to, cb);
  if (!cb.bestCollider) return false;
  // The fraction refers to the capped length: 0.25 of a ray of 40 is a hit at 10.
  float d = cb.best.fraction * dist;
  hit = makeHit(cb.bestCollider, origin + dir * d, cb.best.normal, d);
  return true;
}

// Every hit along a ray, nearest first, without colliders that contain the start.
std::vector<RaycastHit> rayHits(btDiscreteDynamicsWorld* world, const Vec3& origin,
                                const Vec3& direction, float maxDistance, const Filter& f) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  float dist;
  if (!rayLine(direction, maxDistance, dir, dist)) return out;
  btVector3 from = bt(origin), to = bt(origin + dir * dist);
  RayAll cb;
  cb.filter = f;
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  world->rayTest(from, to, cb);
  // Bullet reports hits in no useful order. Each triangle or box of one collider that the ray
  // enters gives its own hit, so a collider can appear more than once.
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
  for (const RawHit& h : cb.hits) {
    Collider* c = colliderAt(h.obj, h.child);
    if (!f.collider(c)) continue;
    // Same rule as firstRayHit: a ray that starts inside a collider does not report it.
    if (hitContains(h.obj, h.child, from)) continue;
    float d = h.fraction * dist;
    out.push_back(makeHit(c, origin + dir * d, h.normal, d));
  }
  return out;
}

std::vector<Collider*> overlapShape(btDiscreteDynamicsWorld* world, btCollisionShape& shape,
                                    const btTransform& at, const Filter& f) {
  // The probe is never added to the world; contactTest only needs its shape and placement. It does
  // not own the shape, which has to last until the call returns.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(at);
  OverlapAll cb;
  cb.filter = f;
  cb.self = &probe;
  world->contactTest(&probe, cb);
  sortByCreation(cb.found);
  // A member is not moved out by a plain return, so without std::move the list would be copied.
  return std::move(cb.found);
}

// Slides the shape in a straight line without turning it. On failure `hit` is left as it was.
bool sweep(btDiscreteDynamicsWorld* world, btConvexShape& shape, const Vec3& center,
           const Quat& rot, const Vec3& direction, float maxDistance, const Filter& f,
           RaycastHit& hit) {
  float len = glm::length(direction);
  if (len < 1e-8f || !(maxDistance > 0.f)) return false;
  Vec3 dir = direction / len;
  float dist = std::min(maxDistance, kMaxQueryLength);
  btTransform start(bt(rot), bt(center)), end(bt(rot), bt(center + dir * dist));
  // Whatever the shape touches at the start is left out of the result, as rays leave out colliders
  // that contain their origin.
  std::vector<Collider*> already = overlapShape(world, shape, start, f);
  SweepAll cb;
  cb.filter = f;
  world->convexSweepTest(&shape, start, end, cb, 0.f);
  const RawHit* best = nullptr;
  Collider* bestCollider = nullptr;
  for (const RawHit& h : cb.hits) {
    Collider* c = colliderAt(h.obj, h.child);
    if (!f.collider(c)) continue;
    if (std::find(already.begin(), already.end(), c) != already.end()) continue;
    // On equal fractions the hit reported first stays.
    if (!best || h.fraction < best->fraction) {
      best = &h;
      bestCollider = c;
    }
  }
  if (!best) return false;
  // The distance is how far the centre travelled, not how far away the point is: a sphere of
  // radius 1 swept towards a wall 5 away stops at 4, with the point at 5.
  hit = makeHit(bestCollider, vec(best->point), best->normal, best->fraction * dist);
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t mask, bool includeTriggers) {
  return firstRayHit(impl_->world, origin, direction, maxDistance, {mask, includeTriggers}, hit);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t mask, bool includeTriggers) {
  RaycastHit h;
  return raycast(origin, direction, h, maxDistance, mask, includeTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, std::uint32_t mask,
                                                 bool includeTriggers) {
  return rayHits(impl_->world, origin, direction, maxDistance, {mask, includeTriggers});
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit, std::uint32_t mask,
                            bool includeTriggers) {
  Vec3 d = to - from;
  float len = glm::length(d);
  if (len < 1e-8f) return false;
  // The line's own length is the limit, so nothing behind `to` is found. The length cap in rayLine
  // applies here as well.
  return raycast(from, d, hit, len, mask, includeTriggers);
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, std::uint32_t mask,
                            bool includeTriggers) {
  RaycastHit h;
  return linecast(from, to, h, mask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   std::uint32_t mask, bool includeTriggers) {
  // Zero, negative and NaN radii find nothing.
  if (!(radius > 0.f)) return {};
  btSphereShape s(radius);
  return overlapShape(impl_->world, s, btTransform(btQuaternion::getIdentity(), bt(center)),
                      {mask, includeTriggers});
}

bool PhysicsWorld::checkSphere(const Vec3& center, float radius, std::uint32_t mask,
                               bool includeTriggers) {
  return !overlapSphere(center, radius, mask, includeTriggers).empty();
}

std::vector<Collider*> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const Quat& rotation, std::uint32_t mask,
                                                bool includeTriggers) {
  // Signs are ignored and flat boxes get a little thickness, so a zero extent still makes a valid
  // query.
  Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape s(bt(h));
  // Keeps the margin well below the thinnest side: a smallest half extent of 0.1 gives 0.02.
  s.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.2f));
  return overlapShape(impl_->world, s, btTransform(bt(rotation), bt(center)),
                      {mask, includeTriggers});
}

bool PhysicsWorld::boxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                           RaycastHit& hit, const Quat& rotation, float maxDistance,
                           std::uint32_t mask, bool includeTriggers) {
  Vec3 h = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
  btBoxShape s(bt(h));
  s.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.2f));
  return sweep(impl_->world, s, center, rotation, direction, maxDistance, {mask, includeTriggers},
               hit);
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit& hit, float maxDistance, std::uint32_t mask,
                              bool includeTriggers) {
  if (!(radius > 0.f)) return false;
  btSphereShape s(radius);
  // A sphere looks the same whichever way it is turned, so no rotation is asked for.
  return sweep(impl_->world, s, origin, math::identity(), direction, maxDistance,
               {mask, includeTriggers}, hit);
}

namespace physics_internal {

bool linecastIgnoring(PhysicsWorld& world, const Vec3& from, const Vec3& to,
                      const Rigidbody* ignore, RaycastHit& hit, std::uint32_t mask) {
  Vec3 d = to - from;
  float len = glm::length(d);
  if (len < 1e-8f) return false;
  // Triggers are always left out here. The filter is built by hand because the public raycast has
  // no way to name a body to ignore.
  Filter f{mask, false, ignore};
  return firstRayHit(world.impl().world, from, d, len, f, hit);
}

}  // namespace physics_internal

}  // namespace sp
