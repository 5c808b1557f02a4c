#pragma once
// A body: moves its object (and the colliders on it and below it) by physics. Dynamic bodies
// fall, collide and take forces; kinematic ones follow their object's transform and push
// dynamic ones; static ones never move. Velocities are in metres and radians per second.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace sp {

class Collider;
struct BodyState;

enum class BodyType { Dynamic, Kinematic, Static };

enum class ForceMode {
  Force,           // newtons over one step
  Acceleration,    // like Force, mass ignored
  Impulse,         // newton-seconds, at once
  VelocityChange,  // like Impulse, mass ignored
};

class Rigidbody : public Component {
  SP_COMPONENT(Rigidbody)
 public:
  Rigidbody() = default;
  explicit Rigidbody(float mass, BodyType type = BodyType::Dynamic) : mass_(mass), type_(type) {}
  ~Rigidbody() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  void setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }
  bool isDynamic() const { return type_ == BodyType::Dynamic; }

  float mass() const { return mass_; }
  void setMass(float m);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Locks rotation on every axis (characters that stay upright).
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Velocity loss per second: v *= 1 / (1 + drag · dt).
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  // Never sleeps (driven vehicles).
  bool keepAwake() const { return keepAwake_; }
  void setKeepAwake(bool on);
  // Sweeps fast, small bodies (projectiles) so they do not pass through walls.
  bool continuousCollision() const { return ccd_; }
  void setContinuousCollision(bool on);
  // Centre of mass in the object's own space (default: its origin).
  const Vec3& centerOfMass() const { return com_; }
  void setCenterOfMass(const Vec3& c);
  Vec3 worldCenterOfMass() const;

  // Kept while kinematic too; a kinematic body moved by its transform reports the velocity of
  // that movement after the step.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  // The velocity this body had when the current physics step began.
  Vec3 velocityAtStepStart() const;
  // Velocity of a world point moving with the body.
  Vec3 pointVelocity(const Vec3& worldPoint) const;

  // Placement of the body (and its object): a jump, not a move through the world.
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  // For kinematic bodies: the placement to reach at the next step (pushes what is in the way).
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  // Forces act on dynamic bodies only and wake them.
  void addForce(const Vec3& f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& f, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // A push away from `center`: a body whose centre of mass lies at distance d within `radius`
  // gets force × (1 − d / radius) along the line from the centre, lowered by
  // `upwardsModifier`, to its centre of mass; nothing beyond the radius. A radius of 0 or less
  // pushes with the whole force at any distance.
  void addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // Colliders moving with this body, in attachment order.
  std::vector<Collider*> attachedColliders() const;
  bool inWorld() const { return state_ != nullptr; }

  void onEnabled() final;
  void onDisabled() final;

  // Physics internals.
  BodyState* state() const { return state_; }
  void setState(BodyState* s) { state_ = s; }
  // Out of the world the Bullet body waits here, so it (and what holds it) survives.
  BodyState* parkedState() const { return parked_; }
  void setParkedState(BodyState* s) { parked_ = s; }
  Vec3 storedVelocity_{0.f};
  Vec3 storedAngularVelocity_{0.f};

 private:
  void applySettings();
  float mass_ = 1.f;
  BodyType type_ = BodyType::Dynamic;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool keepAwake_ = false;
  bool ccd_ = false;
  Vec3 com_{0.f};
  BodyState* state_ = nullptr;
  BodyState* parked_ = nullptr;
};

// Adds a body to an object, or returns the one it has. Colliders on the object and below it
// that belonged to a body further up (or to none) move to the new body at their current place.
Rigidbody& addRigidbody(SceneObject& obj, float mass = 1.f, BodyType type = BodyType::Dynamic);

}  // namespace sp
