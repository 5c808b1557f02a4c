/*
 * Runs a creature frame by frame: find a target, measure the distance, settle on wandering,
 * chasing, attacking or fleeing, then give the resulting point and speed to a movement backend.
 * The backend is picked once in onCreate, so changing the flying or agent settings later does not
 * swap it. Decisions run before the straight-line step, so a new goal takes effect in the same
 * frame. Damage comes in outside that loop and leaves behind a hit time, a target or the dead
 * state for the next decision to read.
 */
#include "platform/packages/creature_ai.h"

#include <cmath>

#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"

namespace sp {

const char* creatureStateName(CreatureState s) {
  switch (s) {
    case CreatureState::Wander:
      return "wander";
    case CreatureState::Chase:
      return "chase";
    case CreatureState::Attack:
      return "attack";
    case CreatureState::Flee:
      return "flee";
    case CreatureState::Dead:
      return "dead";
  }
  return "?";
}

namespace {

// Stands still (turrets).
struct StationaryMotor : CreatureAI::Motor {
  void moveTo(const Vec3&, float) override {}
  void stop() override {}
  bool arrived(float) const override { return true; }
  bool canMove() const override { return false; }
};

// Moves in a straight line, on the ground or (flying) in the air, by placing the object each
// frame; a kinematic body on it follows and pushes what is in the way.
struct StraightMotor : CreatureAI::Motor {
  StraightMotor(CreatureAI& owner, bool air) : owner(owner), air(air) {}
  void moveTo(const Vec3& point, float s) override {
    target = point;
    speed = s;
    moving = true;
  }
  void stop() override { moving = false; }
  // Ground movers ignore height, because step() keeps their own y and could never close a vertical
  // gap. A motor that is not moving counts as arrived, which lets the first wander begin.
  bool arrived(float tolerance) const override {
    Vec3 d = target - owner.transform().position();
    if (!air) d.y = 0.f;
    return !moving || math::length(d) <= tolerance;
  }
  void step(float dt) {
    if (!moving) return;
    Transform& t = owner.transform();
    Vec3 p = t.position();
    Vec3 goal = air ? target : Vec3(target.x, p.y, target.z);
    t.setPosition(math::moveTowards(p, goal, speed * dt));
  }
  CreatureAI& owner;
  bool air;
  Vec3 target{0.f};
  float speed = 0.f;
  bool moving = false;
};

// Walks the navigation mesh through the object's agent; the agent turns the object.
struct AgentMotor : CreatureAI::Motor {
  explicit AgentMotor(NavAgent& a) : agent(&a) {}
  // Called every frame while chasing, so the speed is always refreshed but the path is planned
  // anew only when there is none or the goal has moved over 0.3. A stopped agent must be resumed
  // or it would keep standing.
  void moveTo(const Vec3& point, float speed) override {
    NavAgent* a = agent.get();
    if (!a) return;
    a->speed = speed;
    // Re-planning every frame for a target that has hardly moved is wasted work.
    if (!a->hasPath() || math::distance(a->destination(), point) > 0.3f) a->setDestination(point);
    if (a->isStopped()) a->resume();
  }
  void stop() override {
    if (NavAgent* a = agent.get(); a && !a->isStopped()) a->stop();
  }
  // A stopped or pathless agent counts as arrived so that wandering can choose another spot. A
  // pending path is tested before the remaining distance, which means nothing until the path is
  // ready.
  bool arrived(float tolerance) const override {
    NavAgent* a = agent.get();
    if (!a || a->isStopped() || !a->hasPath()) return true;
    if (a->pathPending()) return false;
    return a->remainingDistance() <= tolerance;
  }
  bool turnsItself() const override { return true; }
  // Leaves the point untouched on failure, so the caller can keep its earlier destination.
  bool snap(Vec3& point, float range) const override {
    NavAgent* a = agent.get();
    if (!a) return false;
    Navigation& nav = Navigation::of(a->engine());
    Vec3 out;
    if (!nav.hasMesh() || !nav.samplePosition(point, range, out)) return false;
    point = out;
    return true;
  }
  Ref<NavAgent> agent;
};

}  // namespace

CreatureAI::CreatureAI() = default;
CreatureAI::~CreatureAI() = default;

// Flying wins over an agent on the same object. The position at creation becomes the centre of
// random wandering, and the random orbit angle keeps fliers from all starting their circle at the
// same place.
void CreatureAI::onCreate() {
  home_ = transform().position();
  destination_ = home_;
  NavAgent* agent = object().getComponent<NavAgent>();
  if (agent && !flying) {
    motor_ = std::make_unique<AgentMotor>(*agent);
  } else if (flying || moveWithoutAgent) {
    motor_ = std::make_unique<StraightMotor>(*this, flying);
  } else {
    motor_ = std::make_unique<StationaryMotor>();
  }
  // Spread the first wander of a crowd over a second or two.
  nextWander_ = engine().time().time() + engine().random().range(0.f, wanderPause);
  orbitAngle_ = engine().random().range(0.f, 360.f);
}

void CreatureAI::onDisabled() {
  if (motor_) motor_->stop();
}

// Dead is final because onUpdate and applyDamage both return early once it is set; nothing here
// checks for it.
void CreatureAI::setState(CreatureState s) {
  state_ = s;
}

// An active currentTarget comes first. Otherwise the tagged object found earlier is reused while
// it stays active, and a new lookup happens only when it is gone.
Transform* CreatureAI::findTarget() {
  if (Transform* t = currentTarget.get(); t && t->object().activeInHierarchy()) return t;
  double now = engine().time().time();
  Transform* sensed = sensed_.get();
  if (sensed && !sensed->object().activeInHierarchy()) sensed = nullptr;
  if (!sensed && now >= nextTargetLookup_) {
    // Looking the target up is a scene walk; once a second is plenty.
    nextTargetLookup_ = now + 1.0;
    if (SceneObject* o = engine().findWithTag(targetTag)) sensed = &o->transform();
    sensed_ = sensed;
  }
  return sensed;
}

// onDamaged runs before the clamp, so with 5 health a hit of 20 shows its handlers -15, then
// health becomes 0. The dead state is set before onDeath, so damage dealt from a death handler is
// ignored.
void CreatureAI::applyDamage(int amount, Transform* attacker) {
  if (isDead()) return;
  currentHealth -= amount;
  lastHit_ = engine().time().time();
  if (attacker && confidence == Confidence::Brave) currentTarget = attacker;
  onDamaged.invoke(amount, attacker);
  if (currentHealth <= 0) {
    currentHealth = 0;
    setState(CreatureState::Dead);
    if (motor_) motor_->stop();
    onDeath.invoke();
  }
}

// An agent turns the object while it walks, but it is stopped during an attack, so the turn has to
// be made here in that state.
void CreatureAI::faceTowards(const Vec3& point, float dt) {
  if (motor_ && motor_->turnsItself() && state_ != CreatureState::Attack) return;
  Vec3 d = point - transform().position();
  if (!flying) d.y = 0.f;
  if (math::length(d) < 1e-3f) return;
  Quat want = math::lookRotation(d);
  transform().setRotation(math::rotateTowards(transform().rotation(), want, turnSpeed * dt));
}

Vec3 CreatureAI::fleePoint(const Vec3& from) const {
  Vec3 p = transform().position();
  Vec3 away = p - from;
  away.y = 0.f;
  // Standing right on top of the threat gives no direction to normalize, so the creature runs the
  // way it faces.
  if (math::length(away) < 1e-3f) away = transform().forward();
  return p + math::normalize(away) * fleeDistance;
}

void CreatureAI::wander() {
  setState(CreatureState::Wander);
  double now = engine().time().time();
  float speed = wanderAnimation == WanderAnimation::Run ? runSpeed : walkSpeed;
  switch (wanderType) {
    case WanderType::Stationary:
      motor_->stop();
      return;
    case WanderType::Destination:
      destination_ = wanderDestination;
      motor_->moveTo(destination_, speed);
      return;
    case WanderType::Random:
      // The pause counts from the start of a leg, not from arrival: with a pause of 2 s, a leg of
      // 3 s is followed by the next one at once. It is also set before snap, so a failed spot
      // waits a full pause before another try.
      if (motor_->arrived(0.6f) && now >= nextWander_) {
        Vec2 r = engine().random().insideUnitCircle() * wanderRadius;
        Vec3 spot = home_ + Vec3(r.x, 0.f, r.y);
        if (flying) spot.y = home_.y;
        nextWander_ = now + wanderPause;
        if (!motor_->snap(spot, wanderRadius * 0.5f)) return;  // off the walkable area: next time
        destination_ = spot;
        motor_->moveTo(destination_, speed);
      } else if (motor_->arrived(0.6f)) {
        motor_->stop();
      }
      return;
  }
}

void CreatureAI::attack(Transform& target) {
  double now = engine().time().time();
  // The small tolerance lets a frame that lands on the interval count despite rounding.
  // lastAttack_ starts far in the past, so the first attack needs no wait.
  if (now - lastAttack_ + 1e-6 < waitBetweenAttacks) return;
  lastAttack_ = now;
  ++attacks_;
  // The shot or message may destroy the target, so the reference is checked again before the
  // handlers receive it.
  Ref<Transform> keep(&target);
  if (WeaponLauncher* w = rangedWeapon.get()) {
    w->Shoot();
  } else {
    attackMessage.send(target.object(), static_cast<float>(attackDamage));
  }
  if (keep) onAttack.invoke(keep.get());
}

// Needs a motor, which onUpdate checks. Cowards are dealt with first and always return, so they
// never chase or attack.
void CreatureAI::think() {
  float dt = engine().time().deltaTime();
  Transform* target = findTarget();
  Vec3 pos = transform().position();
  float d = target ? math::distance(pos, target->position()) : 1e9f;
  // Ground creatures compare ranges on the flat; fliers use the full distance, height included.
  if (!flying && target) {
    Vec3 flat = target->position() - pos;
    flat.y = 0.f;
    d = math::length(flat);
  }
  double now = engine().time().time();
  bool explicitTarget = currentTarget && target == currentTarget.get();

  if (confidence == Confidence::Coward) {
    // A hit keeps a coward scared for 5 seconds even with no target near.
    bool scared = (target && d < fleeRange) || now - lastHit_ < 5.0;
    if (scared && motor_->canMove()) {
      bool wasFleeing = state_ == CreatureState::Flee;
      setState(CreatureState::Flee);
      Vec3 from = target ? target->position() : pos - transform().forward();
      // Keeps to one flight point until within 2 of it, rather than choosing a new one each frame
      // as the threat moves.
      if (!wasFleeing || math::distance(destination_, pos) < 2.f) {
        Vec3 spot = fleePoint(from);
        if (motor_->snap(spot, fleeDistance)) destination_ = spot;
      }
      motor_->moveTo(destination_, runSpeed);
      faceTowards(destination_, dt);
      return;
    }
    wander();
    faceTowards(destination_, dt);
    return;
  }

  // With the default ranges, a target 30 away is hunted if it was set or is an attacker (up to
  // 60), but not if it was only found by tag (up to 18).
  bool hunting = target && ((behaviour == CreatureBehaviour::Aggressive && d <= detectRange) ||
                            (explicitTarget && d <= loseTargetRange));
  if (!hunting) {
    wander();
    if (motor_->canMove() && !motor_->arrived(0.6f)) faceTowards(destination_, dt);
    return;
  }

  // A flier circles at a distance, so its reach includes the orbit. By default that is 12.5, while
  // a point on the circle is about 11.7 from the target (10 out, 6 up), which keeps it attacking.
  float reach = flying ? orbitRadius + attackRange : attackRange;
  if (d <= reach) {
    setState(CreatureState::Attack);
    if (flying) {
      // Circle the target while attacking.
      orbitAngle_ += runSpeed / std::max(orbitRadius, 1.f) * dt * math::kRadToDeg;
      float a = orbitAngle_ * math::kDegToRad;
      destination_ = target->position() +
                     Vec3(std::cos(a) * orbitRadius, flyHeight, std::sin(a) * orbitRadius);
      motor_->moveTo(destination_, runSpeed);
    } else {
      motor_->stop();
    }
    faceTowards(target->position(), dt);
    // Comes last because the target may no longer exist afterwards.
    attack(*target);
    return;
  }
  setState(CreatureState::Chase);
  destination_ = target->position() + (flying ? Vec3(0.f, flyHeight, 0.f) : Vec3(0.f));
  motor_->moveTo(destination_, runSpeed);
  faceTowards(flying ? destination_ : target->position(), dt);
}

void CreatureAI::onUpdate() {
  if (isDead() || !motor_) return;
  think();
  // Only the straight-line motor has to be stepped by hand; an agent moves its object itself.
  if (auto* straight = dynamic_cast<StraightMotor*>(motor_.get()))
    straight->step(engine().time().deltaTime());
}

}  // namespace sp
