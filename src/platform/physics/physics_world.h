#pragma once
// The physics world: an engine system stepping every 0.02 s of game time. Before a step,
// kinematic bodies and moved scenery take their objects' placement and dynamic bodies whose
// object was moved by code jump there; after it, dynamic bodies write their placement back.
// Contacts are gathered per step and sent after it as begin, stay and end by comparing the
// touching pairs with the previous step's:
//  - collision notices (onCollisionBegin/Stay/End) when neither side is a trigger and at
//    least one side is a dynamic body;
//  - trigger notices (onTriggerBegin/Stay/End) when either side is a trigger and at least one
//    side has a kinematic or dynamic body.
// Each goes to the collider's object and, when different, to its body's object; an end is
// also sent (at once) when either side is destroyed, deactivated or disabled. Objects being
// destroyed get no notices. Handlers may destroy or deactivate anything.
//
// Queries see the world as of the last step plus colliders added since. They skip triggers
// unless asked, and skip colliders whose object's layer is not in the mask.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

namespace sp {

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The world of an engine, made on first use.
  static PhysicsWorld& of(Engine& engine);

  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  // Whether colliders on two layers touch at all (all pairs do unless told otherwise).
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // ---- Queries (infinite lengths are capped at 100 km) ----
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The first collider along the ray. A collider containing the start point is skipped.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity, std::uint32_t mask = kDefaultQueryMask,
               bool includeTriggers = false);
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
               std::uint32_t mask = kDefaultQueryMask, bool includeTriggers = false);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kInfinity,
                                     std::uint32_t mask = kDefaultQueryMask,
                                     bool includeTriggers = false);
  // The first collider on the segment from `from` to `to`.
  bool linecast(const Vec3& from, const Vec3& to, RaycastHit& hit,
                std::uint32_t mask = kDefaultQueryMask, bool includeTriggers = false);
  bool linecast(const Vec3& from, const Vec3& to, std::uint32_t mask = kDefaultQueryMask,
                bool includeTriggers = false);
  // Every collider touching or inside the sphere, in ascending creation order.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                       std::uint32_t mask = kDefaultQueryMask,
                                       bool includeTriggers = false);
  bool checkSphere(const Vec3& center, float radius, std::uint32_t mask = kDefaultQueryMask,
                   bool includeTriggers = false);
  // Every collider touching or inside the box, in ascending creation order.
  std::vector<Collider*> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                    const Quat& rotation = math::identity(),
                                    std::uint32_t mask = kDefaultQueryMask,
                                    bool includeTriggers = false);
  // Sweeps a box; colliders it already overlaps at its start are skipped.
  bool boxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
               const Quat& rotation = math::identity(), float maxDistance = kInfinity,
               std::uint32_t mask = kDefaultQueryMask, bool includeTriggers = false);
  // Sweeps a sphere; colliders it already overlaps at its start are skipped.
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfinity, std::uint32_t mask = kDefaultQueryMask,
                  bool includeTriggers = false);

  // Pushes every dynamic body near `center` as Rigidbody::addExplosionForce does.
  void addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  // Copies every object's placement into the world now (queries after moving things by code
  // within one frame).
  void syncTransforms();

  // Counts for the state dump and tests. Touching pairs are those somebody hears (a side
  // with a component that overrides a contact or trigger hook); others are never gathered.
  int bodyCount() const;
  int colliderCount() const;
  int touchingPairCount() const;
  std::int64_t stepCount() const { return steps_; }

  void onPhysicsStep(float dt) override;

  // ---- Used by bodies and colliders ----
  void addCollider(Collider& c);
  // `notify` false: leave without end notices (a collider torn down mid-destruction).
  void removeCollider(Collider& c, bool notify = true);
  void rebuildCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  // Frees the Bullet body a body kept while out of the world (the component is going away).
  void freeParkedBody(Rigidbody& b);
  void bodySettingsChanged(Rigidbody& b);
  void teleportBody(Rigidbody& b);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  void dispatchNotices();
  void endPairsOf(Collider& c);
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
  std::int64_t steps_ = 0;
};

// The current engine's physics world.
inline PhysicsWorld& physics() {
  return PhysicsWorld::of(Engine::get());
}

}  // namespace sp
