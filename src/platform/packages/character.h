#pragma once
// The third-person character (the robot): a dynamic capsule with its rotation frozen, moved by
// setting its velocity from the "Horizontal"/"Vertical" axes (relative to its camera) and the
// "Jump", "Sprint", "Melee" and "PowerUp" buttons. Its melee hit boxes are trigger colliders
// switched on only during a swing.
//
// Damage: "TakeDamage"/"ApplyDamage" messages with an int or a float, creature attacks and AI
// projectiles all come in as one hit each: health drops, the hit reaction plays and onDamage is
// raised once. applyDamage(record, alreadyReported = true) is for a sender that has already
// charged the level for the hit: health drops and the reaction plays, onDamage stays quiet.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/damage.h"
#include "platform/physics/layers.h"

namespace sp {

class Rigidbody;
class Collider;

class ThirdPersonCharacter : public Component {
  SP_COMPONENT(ThirdPersonCharacter)
 public:
  // Parameters it drives on an animator at or below its object, when the controller has them.
  static constexpr const char* kAnimSpeed = "Speed";        // float, ground speed m/s
  static constexpr const char* kAnimGrounded = "Grounded";  // bool
  static constexpr const char* kAnimSprint = "Sprint";      // bool
  static constexpr const char* kAnimJump = "Jump";          // triggers
  static constexpr const char* kAnimLand = "Land";
  static constexpr const char* kAnimMelee = "Melee";
  static constexpr const char* kAnimHit = "Hit";
  static constexpr const char* kAnimPowerUp = "PowerUp";

  ThirdPersonCharacter();

  float walkSpeed = 3.5f;
  float sprintSpeed = 7.5f;
  float jumpSpeed = 6.f;
  float acceleration = 40.f;  // m/s² toward the wanted ground speed
  float airControl = 0.3f;    // fraction of that in the air
  float turnSpeed = 720.f;    // degrees per second
  float meleeDuration = 0.45f;
  float meleeCooldown = 0.6f;
  float powerUpDuration = 1.f;
  // Ground probe below the feet.
  float groundProbe = 0.2f;

  float currentHealth = 1000.f;
  float maxHealth = 1000.f;

  // Movement is relative to this camera's heading when set.
  Ref<Transform> cameraTransform{"cameraTransform"};
  // Off: only the calls below move it (tests, cut scenes).
  bool readInput = true;

  // Input lock (a throw, a cut scene): no movement, jumps or swings while locked.
  void lockMovement(bool locked);
  bool movementLocked() const { return locked_; }

  void setMoveInput(const Vec2& move) { move_ = move; }
  void setSprint(bool on) { sprintHeld_ = on; }
  void Jump();
  void Melee();
  void PowerUp();

  bool isGrounded() const { return grounded_; }
  bool isSprinting() const { return sprinting_; }
  bool isAttacking() const { return swinging_; }
  bool isPoweredUp() const { return engine().time().time() < powerUpUntil_; }
  int hitReactions() const { return hitReactions_; }

  // One hit from a record. The sender is kept in the event.
  void applyDamage(const DamageRecord& record, bool alreadyReported = false);

  // Raised once per hit that is not already reported (the scene binds the level's handler).
  ActionList<const DamageRecord&> onDamage;
  ActionList<> onHitReaction;
  // Effect callbacks.
  ActionList<float> onMeleeEffect;                 // swing length
  ActionList<const Vec3&, bool> onSprintEffect;    // on at sprint start, off at its end
  ActionList<const Vec3&, bool> onAirborneEffect;  // on when leaving the ground
  ActionList<const Vec3&> onJumpStartEffect;
  ActionList<const Vec3&> onLandingEffect;
  ActionList<const Vec3&> onPowerUpEffect;

  Rigidbody* body() const;

  void onCreate() override;
  void onUpdate() override;
  void onPhysicsStep() override;
  void onDisabled() override;

  static bool isCharacter(const SceneObject& obj) {
    return obj.getComponent<ThirdPersonCharacter>() != nullptr;
  }

 private:
  void takeHit(float amount, Transform* sender, bool alreadyReported);
  void animTrigger(const char* name) const;
  void onIntDamage(int amount) { takeHit(static_cast<float>(amount), nullptr, false); }
  void onFloatDamage(float amount) { takeHit(amount, nullptr, false); }
  void endSwing();
  void setHitBoxes(bool on);

  Vec2 move_{0.f};
  bool sprintHeld_ = false;
  bool jumpRequested_ = false;
  bool locked_ = false;
  bool grounded_ = false;
  bool wasGrounded_ = true;
  bool sprinting_ = false;
  bool swinging_ = false;
  double lastSwing_ = -1e9;
  double powerUpUntil_ = -1e9;
  int hitReactions_ = 0;
};

// A melee hit box: marks a trigger collider on the character that deals damage during swings,
// once per swing to each object it enters.
class MeleeHitBox : public Component {
  SP_COMPONENT(MeleeHitBox)
 public:
  float damage = 25.f;
  DamageMessage message;

  void beginSwing();
  void onTriggerBegin(Collider& other) override;
  int hitsThisSwing() const { return static_cast<int>(hit_.size()); }

 private:
  std::vector<Ref<SceneObject>> hit_;
};

// Builds a character on an object (origin at the feet): capsule, body and the controller.
ThirdPersonCharacter& addCharacter(SceneObject& obj, float radius = 0.4f, float height = 1.8f);
// A hit box child (trigger box, off until a swing).
MeleeHitBox& addMeleeHitBox(SceneObject& parent, std::string name, const Vec3& center,
                            const Vec3& size, float damage = 25.f);

// Items the character can hold, equipped into areas and slots.
class CharacterItemManager : public Component {
  SP_COMPONENT(CharacterItemManager)
 public:
  std::vector<Ref<SceneObject>> items;
  float equipDelay = 0.3f;  // for equips that are not immediate

  // Puts item `item` into slot `slot` of area `area`; optionally makes it the area's current
  // item, which shows it (now, or after equipDelay).
  bool equipItem(int item, int area, int slot, bool setAsCurrent, bool immediate);
  int currentItem(int area) const;
  int itemInSlot(int area, int slot) const;
  int areaCount() const { return static_cast<int>(areas_.size()); }

 private:
  struct Area {
    std::vector<int> slots;
    int current = -1;
  };
  std::vector<Area> areas_{Area{}};
};

class WeaponLauncher;

// A hand weapon the character shoots with.
class ShooterWeapon : public Component {
  SP_COMPONENT(ShooterWeapon)
 public:
  Ref<WeaponLauncher> launcher{"launcher"};
  bool Shoot();
  // The first shooter weapon at or under a transform (inactive ones too), or null.
  static ShooterWeapon* findUnder(const Transform& t);
};

// Foot-step triggers: small trigger spheres at the feet that report ground contacts to the
// FootSteps component above them.
class FootStepTrigger : public Component {
  SP_COMPONENT(FootStepTrigger)
 public:
  bool left = true;
  void onTriggerBegin(Collider& other) override;
};

class FootSteps : public Component {
  SP_COMPONENT(FootSteps)
 public:
  void setTriggers(FootStepTrigger* leftTrigger, FootStepTrigger* rightTrigger);
  FootStepTrigger* leftTrigger() const { return left_.get(); }
  FootStepTrigger* rightTrigger() const { return right_.get(); }
  void step(bool left);
  int steps() const { return steps_; }
  ActionList<bool> onStep;  // true for the left foot

 private:
  Ref<FootStepTrigger> left_;
  Ref<FootStepTrigger> right_;
  int steps_ = 0;
};

// The third-person camera: orbits its target from the aim pad, "Mouse X"/"Mouse Y"; a state
// list gives distance and height per state. While locked it swings back behind the target.
struct CameraState {
  std::string name = "Default";
  float distance = 4.5f;
  float height = 1.8f;
  float sideOffset = 0.4f;
  float fieldOfView = 60.f;
};

class ThirdPersonCamera : public Component {
  SP_COMPONENT(ThirdPersonCamera)
 public:
  Ref<Transform> target{"target"};
  bool lockCamera = false;
  float aimSensitivity = 0.2f;  // degrees per pixel of aim-pad drag
  float followSharpness = 10.f;
  float minPitch = -30.f;
  float maxPitch = 60.f;
  std::string aimPad = "AimPad";
  // Colliders the camera keeps in front of (the walls between it and its target).
  std::uint32_t obstacleMask = layerBit(kDefaultLayer);
  // Trees, cars and enemies between the camera and the robot fade (the owner names their layers).
  OccluderFade fade;

  void setStateList(std::vector<CameraState> states);
  const std::vector<CameraState>& states() const { return states_; }
  bool changeState(const std::string& name);
  const CameraState& currentState() const;
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

  void onStart() override;
  void onPostUpdate() override;
  void onDisabled() override { fade.clear(); }

 private:
  std::vector<CameraState> states_{CameraState{}};
  int current_ = 0;
  bool placed_ = false;
  float yaw_ = 0.f;
  float pitch_ = 10.f;
};

}  // namespace sp
