#include "platform/packages/character.h"
#include "platform/packages/camera_clearance.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"

namespace sp {

// Both message names lead to the same pair of handlers, one for each number type a sender may use.
ThirdPersonCharacter::ThirdPersonCharacter() {
  onMessage<int>("TakeDamage", &ThirdPersonCharacter::onIntDamage);
  onMessage<float>("TakeDamage", &ThirdPersonCharacter::onFloatDamage);
  onMessage<int>("ApplyDamage", &ThirdPersonCharacter::onIntDamage);
  onMessage<float>("ApplyDamage", &ThirdPersonCharacter::onFloatDamage);
}

Rigidbody* ThirdPersonCharacter::body() const {
  return object().getComponent<Rigidbody>();
}

void ThirdPersonCharacter::onCreate() {
  if (Rigidbody* rb = body()) {
    rb->setFreezeRotation(true);
    rb->setKeepAwake(true);
  } else {
    log::warn(toString(), ": a character needs a body; it will not move");
  }
  // Hit boxes stay off outside a swing, so merely touching something does no damage.
  setHitBoxes(false);
}

namespace {
Animator* animatorOf(const SceneObject& obj) {
  return obj.getComponentInChildren<Animator>(true);
}
}  // namespace

void ThirdPersonCharacter::animTrigger(const char* name) const {
  // A model without an animator, a controller or this parameter is passed over silently, so the
  // action works without its animation.
  if (Animator* a = animatorOf(object()); a && a->controller() && a->hasParameter(name))
    a->setTrigger(name);
}

// Closes what is still open, so listeners that were told a sprint began are also told it ended,
// and no hit box stays live.
void ThirdPersonCharacter::onDisabled() {
  if (swinging_) endSwing();
  if (sprinting_) {
    sprinting_ = false;
    onSprintEffect.invoke(transform().position(), false);
  }
}

void ThirdPersonCharacter::lockMovement(bool locked) {
  locked_ = locked;
  if (locked) {
    move_ = Vec2(0.f);
    jumpRequested_ = false;
  }
}

void ThirdPersonCharacter::Jump() {
  // Only a request: the velocity changes in the next physics step, which may not fall in the same
  // frame as the key press.
  if (!locked_) jumpRequested_ = true;
}

void ThirdPersonCharacter::setHitBoxes(bool on) {
  for (MeleeHitBox* box : object().getComponentsInChildren<MeleeHitBox>(true)) {
    // Targets of the last swing are forgotten before the colliders can report new ones.
    if (on) box->beginSwing();
    for (Collider* c : box->object().getComponents<Collider>()) c->setEnabled(on);
  }
}

void ThirdPersonCharacter::Melee() {
  double now = engine().time().time();
  // The cooldown counts from the start of the last swing, not from its end.
  if (locked_ || swinging_ || now - lastSwing_ < meleeCooldown) return;
  lastSwing_ = now;
  swinging_ = true;
  setHitBoxes(true);
  animTrigger(kAnimMelee);
  onMeleeEffect.invoke(meleeDuration);
  callLater("EndSwing", meleeDuration, &ThirdPersonCharacter::endSwing);
}

void ThirdPersonCharacter::endSwing() {
  swinging_ = false;
  // Needed when onDisabled() ends the swing early: the pending call would otherwise cut a later
  // swing short.
  cancelCall("EndSwing");
  setHitBoxes(false);
}

void ThirdPersonCharacter::PowerUp() {
  if (locked_) return;
  // A second power-up restarts the time from now; it does not add to what is left.
  powerUpUntil_ = engine().time().time() + powerUpDuration;
  animTrigger(kAnimPowerUp);
  onPowerUpEffect.invoke(transform().position());
}

void ThirdPersonCharacter::applyDamage(const DamageRecord& record, bool alreadyReported) {
  takeHit(static_cast<float>(record.damage), record.sender.get(), alreadyReported);
}

// Health stops at 0 while the record carries the whole hit: 25 damage at 10 health leaves 0 and
// reports 25. alreadyReported keeps onDamage from announcing a hit that has been announced before.
void ThirdPersonCharacter::takeHit(float amount, Transform* sender, bool alreadyReported) {
  currentHealth = std::max(0.f, currentHealth - amount);
  ++hitReactions_;
  animTrigger(kAnimHit);
  onHitReaction.invoke();
  if (alreadyReported) return;
  DamageRecord rec;
  rec.sender = sender;
  rec.damage = static_cast<int>(amount);
  onDamage.invoke(rec);
}

void ThirdPersonCharacter::onUpdate() {
  if (readInput) {
    Input& in = Input::of(engine());
    move_ = Vec2(in.axis(kAxisHorizontal), in.axis(kAxisVertical));
    sprintHeld_ = in.button("Sprint");
    if (in.buttonDown("Jump")) Jump();
    if (in.buttonDown("Melee")) Melee();
    if (in.buttonDown("PowerUp")) PowerUp();
  }
  // Repeated each frame because the input read above has just overwritten the zero set by
  // lockMovement().
  if (locked_) move_ = Vec2(0.f);
  bool sprint = sprintHeld_ && grounded_ && glm::length(move_) > 0.1f && !locked_;
  // The event fires on a change only, once at the start and once at the end of a sprint.
  if (sprint != sprinting_) {
    sprinting_ = sprint;
    onSprintEffect.invoke(transform().position(), sprint);
  }
  if (Animator* a = animatorOf(object()); a && a->controller()) {
    if (a->hasParameter(kAnimSpeed)) {
      Vec3 v = body() ? body()->velocity() : Vec3(0.f);
      a->setFloat(kAnimSpeed, glm::length(Vec2(v.x, v.z)));
    }
    if (a->hasParameter(kAnimGrounded)) a->setBool(kAnimGrounded, grounded_);
    if (a->hasParameter(kAnimSprint)) a->setBool(kAnimSprint, sprinting_);
  }
}

void ThirdPersonCharacter::onPhysicsStep() {
  Rigidbody* rb = body();
  if (!rb || !rb->inWorld() || rb->isKinematic()) return;
  float dt = engine().time().fixedDeltaTime();
  PhysicsWorld& world = PhysicsWorld::of(engine());

  Vec3 feet = transform().position();
  RaycastHit hit;
  // The ray starts 0.3 above the feet, so ground level with them is still met, and reaches
  // groundProbe below them. Rising at 2 m/s or more counts as airborne even with the ground in
  // reach, as just after a jump.
  grounded_ = world.raycast(feet + math::kUp * 0.3f, -math::kUp, hit, 0.3f + groundProbe) &&
              rb->velocity().y < 2.f;
  if (grounded_ && !wasGrounded_) {
    onAirborneEffect.invoke(feet, false);
    animTrigger(kAnimLand);
    onLandingEffect.invoke(feet);
  } else if (!grounded_ && wasGrounded_) {
    onAirborneEffect.invoke(feet, true);
  }
  // Stored before the jump below clears grounded_, so a next step that finds no ground still sees
  // the change and reports the take-off.
  wasGrounded_ = grounded_;

  // Wanted ground velocity, relative to the camera's heading when there is one.
  Vec2 m = move_;
  // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes (0.71, 0.71). Shorter
  // input is left alone, so a half-pushed stick walks slower.
  if (glm::length(m) > 1.f) m = glm::normalize(m);
  Vec3 fwd = math::kForward, right = math::kRight;
  if (Transform* cam = cameraTransform.get()) {
    Vec3 f = cam->forward();
    f.y = 0.f;
    // A camera looking straight down has no heading; the world axes stay in use.
    if (math::length(f) > 1e-3f) {
      fwd = math::normalize(f);
      right = math::cross(math::kUp, fwd);
    }
  }
  Vec3 dir = fwd * m.y + right * m.x;
  float speed = sprinting_ ? sprintSpeed : walkSpeed;
  Vec3 want = locked_ ? Vec3(0.f) : dir * speed;

  Vec3 v = rb->velocity();
  Vec3 flat(v.x, 0.f, v.z);
  float accel = acceleration * (grounded_ ? 1.f : airControl);
  // Only the horizontal part is steered, so gravity and jumps keep their vertical speed. In the
  // air, airControl scales how fast it can change.
  flat = math::moveTowards(flat, want, accel * dt);
  v.x = flat.x;
  v.z = flat.z;
  if (jumpRequested_) {
    if (grounded_ && !locked_) {
      v.y = jumpSpeed;
      grounded_ = false;
      animTrigger(kAnimJump);
      onJumpStartEffect.invoke(feet);
    }
    // Dropped even when refused, so a jump pressed in mid-air does not go off on landing.
    jumpRequested_ = false;
  }
  rb->setVelocity(v);

  // Without input the character keeps its facing.
  if (math::length(dir) > 0.05f && !locked_) {
    Quat face = math::lookRotation(dir);
    rb->setRotation(math::rotateTowards(rb->rotation(), face, turnSpeed * dt));
  }
}

ThirdPersonCharacter& addCharacter(SceneObject& obj, float radius, float height) {
  // Centred at half the height, which puts the object's origin at the feet, where onPhysicsStep()
  // starts its ground ray.
  obj.addComponent<CapsuleCollider>(radius, height, Vec3(0.f, height * 0.5f, 0.f));
  Rigidbody& rb = addRigidbody(obj, 80.f);
  rb.setFreezeRotation(true);
  rb.setKeepAwake(true);
  return obj.addComponent<ThirdPersonCharacter>();
}

MeleeHitBox& addMeleeHitBox(SceneObject& parent, std::string name, const Vec3& center,
                            const Vec3& size, float damage) {
  SceneObject& o = parent.createChild(std::move(name));
  o.transform().setLocalPosition(center);
  auto& box = o.addComponent<BoxCollider>(size, Vec3(0.f), true);
  box.setEnabled(false);
  auto& hb = o.addComponent<MeleeHitBox>();
  hb.damage = damage;
  return hb;
}

// ---- hit boxes ----

void MeleeHitBox::beginSwing() {
  hit_.clear();
}

void MeleeHitBox::onTriggerBegin(Collider& other) {
  SceneObject& target = other.hitObject();
  if (&target.root() == &object().root()) return;
  // A target with several colliders, or one that leaves and returns, is hit once per swing.
  for (auto& h : hit_)
    if (h.get() == &target) return;
  hit_.emplace_back(&target);
  message.send(target, damage);
}

// ---- items ----

bool CharacterItemManager::equipItem(int item, int area, int slot, bool setAsCurrent,
                                     bool immediate) {
  if (item < 0 || item >= static_cast<int>(items.size()) || area < 0 || slot < 0) {
    log::warn(toString(), ": no item ", item, " for area ", area, " slot ", slot);
    return false;
  }
  if (area >= static_cast<int>(areas_.size())) areas_.resize(static_cast<std::size_t>(area) + 1);
  Area& a = areas_[static_cast<std::size_t>(area)];
  // New slots hold -1, meaning empty.
  if (slot >= static_cast<int>(a.slots.size()))
    a.slots.resize(static_cast<std::size_t>(slot) + 1, -1);
  a.slots[static_cast<std::size_t>(slot)] = item;
  if (!setAsCurrent) return true;
  int previous = a.current;
  // Changes at once, so currentItem() names the new item while the visible swap still waits for
  // equipDelay.
  a.current = item;
  auto show = [this, item, previous] {
    if (previous >= 0 && previous != item)
      if (SceneObject* o = items[static_cast<std::size_t>(previous)].get()) o->setActive(false);
    if (SceneObject* o = items[static_cast<std::size_t>(item)].get()) o->setActive(true);
  };
  if (immediate) {
    show();
  } else {
    callLater("ShowEquipped", equipDelay, show);
  }
  return true;
}

int CharacterItemManager::currentItem(int area) const {
  if (area < 0 || area >= static_cast<int>(areas_.size())) return -1;
  return areas_[static_cast<std::size_t>(area)].current;
}

int CharacterItemManager::itemInSlot(int area, int slot) const {
  if (area < 0 || area >= static_cast<int>(areas_.size())) return -1;
  const Area& a = areas_[static_cast<std::size_t>(area)];
  if (slot < 0 || slot >= static_cast<int>(a.slots.size())) return -1;
  return a.slots[static_cast<std::size_t>(slot)];
}

// ---- shooter weapon ----

bool ShooterWeapon::Shoot() {
  WeaponLauncher* l = launcher.get();
  // The search runs only when no launcher is assigned; without any launcher the shot returns
  // false.
  if (!l) l = object().getComponentInChildren<WeaponLauncher>();
  return l && l->Shoot();
}

ShooterWeapon* ShooterWeapon::findUnder(const Transform& t) {
  return t.object().getComponentInChildren<ShooterWeapon>(true);
}

// ---- foot steps ----

void FootStepTrigger::onTriggerBegin(Collider& other) {
  if (other.isTrigger()) return;
  // The character's own colliders do not count as ground.
  if (&other.hitObject().root() == &object().root()) return;
  if (auto* steps = object().getComponentInParent<FootSteps>()) steps->step(left);
}

void FootSteps::setTriggers(FootStepTrigger* leftTrigger, FootStepTrigger* rightTrigger) {
  left_ = leftTrigger;
  right_ = rightTrigger;
  if (leftTrigger) leftTrigger->left = true;
  if (rightTrigger) rightTrigger->left = false;
}

void FootSteps::step(bool left) {
  ++steps_;
  onStep.invoke(left);
}

// ---- camera ----

void ThirdPersonCamera::setStateList(std::vector<CameraState> states) {
  // The list is never left empty, because currentState() indexes it without a check. The reset of
  // current_ serves the same rule, as an old index could lie past a shorter list.
  if (states.empty()) states.push_back(CameraState{});
  states_ = std::move(states);
  current_ = 0;
}

bool ThirdPersonCamera::changeState(const std::string& name) {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // The first match wins; an unknown name leaves the current state in place.
    if (states_[i].name == name) {
      current_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

const CameraState& ThirdPersonCamera::currentState() const {
  return states_[static_cast<std::size_t>(current_)];
}

void ThirdPersonCamera::onStart() {
  if (Transform* t = target.get()) yaw_ = math::toEuler(t->rotation()).y;
  placed_ = false;
}

void ThirdPersonCamera::onPostUpdate() {
  Transform* t = target.get();
  if (!t) return;
  float dt = engine().time().deltaTime();
  Input& in = Input::of(engine());
  const AimPadState& pad = in.aimPad(aimPad);
  yaw_ += pad.delta.x * aimSensitivity + in.axis(kAxisMouseX);
  pitch_ =
      math::clamp(pitch_ - pad.delta.y * aimSensitivity - in.axis(kAxisMouseY), minPitch, maxPitch);
  if (lockCamera && !pad.dragging) {
    float behind = math::toEuler(t->rotation()).y;
    yaw_ = math::moveTowardsAngle(yaw_, behind, 180.f * dt);
  }
  const CameraState& s = currentState();
  Quat rot = math::fromEuler(pitch_, yaw_, 0.f);
  Vec3 pivot = t->position() + math::kUp * s.height;
  Vec3 wanted = pivot - rot * math::kForward * s.distance + rot * math::kRight * s.sideOffset;
  Vec3 pos = placed_
                 ? math::lerp(transform().position(), wanted, 1.f - std::exp(-followSharpness * dt))
                 : wanted;
  placed_ = true;
  const Vec3 eye = clearOfWalls(engine(), pivot, pos, obstacleMask, fade.smallestWall());
  transform().setPositionAndRotation(eye, rot);
  fade.update(engine(), eye, pivot, &t->object());
}

}  // namespace sp
