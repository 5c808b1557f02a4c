#pragma once
// What contact notices and queries report. Pointers in them are valid during the call that
// hands them over; keep a Ref to hold on to anything longer.
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace sp {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point{0.f};
  // Points out of the other collider, towards this one.
  Vec3 normal{0.f, 1.f, 0.f};
  float separation = 0.f;  // negative while the two overlap
};

// A contact between two solid colliders, as seen from one side ("this").
struct Collision {
  Collider* thisCollider = nullptr;
  Collider* collider = nullptr;    // the other collider
  SceneObject* object = nullptr;   // the other collider's object
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  Rigidbody* thisRigidbody = nullptr;
  // Body velocities at the start of the physics step in which the contact began (zero for a
  // side without a body). Read these for "how hard did it hit": the current velocities are
  // already the ones after the bounce.
  Vec3 impactVelocity{0.f};
  Vec3 otherImpactVelocity{0.f};
  // This side's impact velocity minus the other's.
  Vec3 relativeVelocity{0.f};
  // Velocities now.
  Vec3 velocity{0.f};
  Vec3 otherVelocity{0.f};
  std::vector<ContactPoint> contacts;

  // Speed of the impact: the length of the relative impact velocity.
  float impactSpeed() const;
  const std::string& tag() const;  // the other object's tag
  Transform& transform() const;    // the other object's transform
};

// The first (or each) collider a ray, line or sweep meets.
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* colliderObject = nullptr;  // the collider's own object
  // The collider's body's object when it has a body, else the collider's object.
  SceneObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.f};
  Vec3 normal{0.f, 1.f, 0.f};
  float distance = 0.f;

  Transform& transform() const;  // of `object`
};

}  // namespace sp
