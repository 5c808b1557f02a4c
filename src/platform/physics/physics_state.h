#pragma once
// Module-private bookkeeping shared by the physics .cpp files. Bullet types are only named
// here, never defined.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/math.h"

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btActionInterface;
class btStridingMeshInterface;

namespace sp {

class Collider;
class Rigidbody;
class PhysicsWorld;

enum class ObjKind : std::uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet object the world makes.
struct ObjInfo {
  Rigidbody* body = nullptr;     // the body this object is (or follows)
  Collider* collider = nullptr;  // objects of one collider: that collider
  bool trigger = false;
  int layer = 0;
  ObjKind kind = ObjKind::Static;
  // Whether any collider of this object (or its body) has a component that hears contacts,
  // as of SceneObject::contactListenerEpoch() == listenEpoch (0: not known yet).
  std::uint64_t listenEpoch = 0;
  bool listens = false;
};

struct ColliderState {
  PhysicsWorld* world = nullptr;
  // The scaled shape and what it owns (children of a compound, mesh data).
  btCollisionShape* shape = nullptr;
  std::vector<btCollisionShape*> parts;
  btStridingMeshInterface* mesh = nullptr;
  // Standalone Bullet object: static scenery, or a trigger following its body.
  btCollisionObject* object = nullptr;
  ObjInfo info;
  Rigidbody* body = nullptr;  // the body it belongs to, if any
  // Last placement copied into a standalone object, and the transform stamp it was read at.
  Vec3 lastPos{0.f};
  Quat lastRot{1.f, 0.f, 0.f, 0.f};
  std::uint64_t syncedStamp = 0;
  std::size_t index = 0;  // in the world's collider list
};

struct BodyState {
  PhysicsWorld* world = nullptr;
  btRigidBody* rb = nullptr;
  btCompoundShape* compound = nullptr;
  ObjInfo info;
  std::vector<Collider*> solids;    // children of the compound, in order
  std::vector<Collider*> triggers;  // standalone trigger objects following the body
  std::vector<btActionInterface*> actions;
  bool inBulletWorld = false;
  // Last placement written to (or read from) the object, and the transform stamp then.
  Vec3 lastPos{0.f};
  Quat lastRot{1.f, 0.f, 0.f, 0.f};
  std::uint64_t syncedStamp = 0;
  Vec3 stepStartVelocity{0.f};
  std::size_t index = 0;  // in the world's body list
};

}  // namespace sp

// ---- The world's private half ----
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace sp {

// Two touching colliders, `a` made before `b`.
struct TouchPair {
  std::uint64_t ka = 0, kb = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  Vec3 impactA{0.f}, impactB{0.f};
  std::vector<ContactPoint> contacts;  // as seen from `a`
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration* config = nullptr;
  btCollisionDispatcher* dispatcher = nullptr;
  btBroadphaseInterface* broadphase = nullptr;
  btSequentialImpulseConstraintSolver* solver = nullptr;
  btDiscreteDynamicsWorld* world = nullptr;
  btOverlapFilterCallback* filter = nullptr;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Rigidbody*> parked;  // bodies out of the world that keep their Bullet body
  std::uint32_t layerMatrix[32];
  std::vector<TouchPair> pairs;  // touching pairs somebody hears, sorted by (ka, kb)
  // Transform::currentStamp() when every placement was last known to be copied in.
  std::uint64_t syncedStamp = 0;
};

// Shared between the module's files.
bool buildColliderShape(Collider& c, ColliderState& st);
void freeColliderShape(ColliderState& st);
Rigidbody* resolveBody(Collider& c);

}  // namespace sp
