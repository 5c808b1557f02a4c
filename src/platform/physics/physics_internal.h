#pragma once
// For the physics module's own files (the raycast vehicle), its tests and benchmarks: the
// Bullet objects behind the world and its bodies. Link sp_physics_bullet to use it.
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btActionInterface;
class btCollisionObject;

namespace sp {

class PhysicsWorld;
class Rigidbody;
class Collider;

namespace physics_internal {

btDiscreteDynamicsWorld* bulletWorld(PhysicsWorld& world);
// Null until the body first joins the world. From then on it is the same Bullet body for the
// component's whole life: shape and kind changes, deactivation and reactivation keep it.
btRigidBody* bulletBody(const Rigidbody& body);
// The collider behind a Bullet object (and a child index for bodies with several colliders).
Collider* colliderOf(const btCollisionObject* object, int childIndex = 0);
// Runs an action (a raycast vehicle) in every step while the body is in the world; it leaves
// the world with the body (deactivation) and comes back with it. Remove it before deleting it.
void addAction(Rigidbody& body, btActionInterface* action);
void removeAction(Rigidbody& body, btActionInterface* action);
// A line query that ignores one body's colliders (a vehicle's wheels against its own hull).
bool linecastIgnoring(PhysicsWorld& world, const Vec3& from, const Vec3& to,
                      const Rigidbody* ignore, RaycastHit& hit,
                      std::uint32_t mask = kDefaultQueryMask);

}  // namespace physics_internal
}  // namespace sp
