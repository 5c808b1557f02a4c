#include "combat/enemies/humanoid_ai.h"

#include "combat/enemies/cut_mesh_on_death.h"
#include "foundation/message_names.h"

#include "foundation/level_link.h"
#include "platform/anim/clip_player.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics_world.h"

namespace {

sp::Transform* playersForm() {
  return currentPlayerForm();
}

float stoppingDistanceOf(const sp::Ref<sp::NavAgent>& agent) {
  return agent ? agent->stoppingDistance : 0.f;
}

// A line test from `from` to the target; a hit decides `detect`, a miss leaves it.
void lineOfSight(Enemy& e, const sp::Transform& from, sp::RaycastHit& hit, bool& detect) {
  if (!e.target) return;
  if (sp::PhysicsWorld::of(e.engine()).linecast(from.position(), e.target->position(), hit))
    detect = hit.colliderObject && hit.colliderObject->compareTag(e.tagToDetect);
}

// One frame's choice and move, then the turn toward the target (the target is known here).
void act(Enemy& e, bool detect, bool hitFlag) {
  sp::Transform* t = e.target.get();
  float d = sp::math::distance(e.transform().position(), t->position());
  switch (chooseSoldierAction(d, e.detectDistance, e.attackDistance, stoppingDistanceOf(e.agent),
                              detect, hitFlag)) {
    case SoldierAction::Move:
      e.Move(e.agent.get(), t);
      break;
    case SoldierAction::Attack:
      e.Attack();
      break;
    case SoldierAction::Stop:
      e.Stop(e.agent.get());
      break;
  }
  if (!e.isDead && e.target) e.LookAt(e.target.get());
}

}  // namespace

SoldierAction chooseSoldierAction(float d, float detectDistance, float attackDistance, float s,
                                  bool detect, bool hitFlag) {
  if (d < detectDistance && (d > attackDistance || !detect) && d > s) return SoldierAction::Move;
  if (d < attackDistance && detect) return SoldierAction::Attack;
  if (d <= s || hitFlag) return SoldierAction::Attack;
  return SoldierAction::Stop;
}

const char* soldierActionName(SoldierAction a) {
  switch (a) {
    case SoldierAction::Move:
      return "Move";
    case SoldierAction::Attack:
      return "Attack";
    case SoldierAction::Stop:
      return "Stop";
  }
  return "?";
}

// ---- HumanoidAi ----

HumanoidAi::HumanoidAi() {
  isMale = true;
  onMessage(msg::TakeDamage, &HumanoidAi::TakeDamage);
}

void HumanoidAi::onStart() {
  Init();
  SetUpAi();
  Stop(agent.get());
  callRepeating("CheckRaycastHit", kFirstCheck, kCheckPeriod, &HumanoidAi::CheckRaycastHit);
}

void HumanoidAi::CheckRaycastHit() {
  // Without a target there is nothing to look at.
  if (!target || !head) return;
  ++lineChecks_;
  lineOfSight(*this, *head, hit, detect);
}

void HumanoidAi::onUpdate() {
  if (isDead) return;
  if (!target || !target->object().activeInHierarchy()) target = playersForm();
  sp::Transform* t = target.get();
  if (!t) return;
  act(*this, detect, hitted);
}

void HumanoidAi::setStates(bool idle, bool walk, bool shoot) {
  sp::Animator* a = animMechanim.get();
  if (!a) return;
  a->setBool("shoot", shoot);
  a->setBool("idle", idle);
  a->setBool("walk", walk);
}

void HumanoidAi::Move(sp::NavAgent* a, sp::Transform* t) {
  Enemy::Move(a, t);
  setStates(false, true, false);
  animatorStae = "walk";
}

void HumanoidAi::Stop(sp::NavAgent* a) {
  Enemy::Stop(a);
  animatorStae = "idle";
  setStates(true, false, false);
}

void HumanoidAi::Attack() {
  Enemy::Attack();
  Enemy::Stop(agent.get());
  animatorStae = "shoot";
  setStates(false, false, true);
}

void HumanoidAi::TakeDamage(int dmg) {
  currentHealth -= dmg;
  if (ifFollowOnHit) hitted = true;
  Dead();
  if (currentHealth > 0 && bloodParticle) {
    sp::Vec3 at =
        bloodParticlePosition ? bloodParticlePosition->position() : transform().position();
    engine().instantiate(bloodParticle, at, sp::math::identity());
  }
}

void HumanoidAi::Dead() {
  if (currentHealth > 0) return;
  // Every call at or below 0 pays, including hits before the body is gone.
  sp::Prefs& prefs = engine().prefs();
  prefs.setInt(kCoinsKey, prefs.getInt(kCoinsKey) + kCoinsPerDeathCall);
  Enemy::Dead();
  if (sp::Animator* a = animMechanim.get()) a->setBool("dead", true);
}

void HumanoidAi::onAnimatorIK(sp::Animator& a, int) {
  if (!useIK || isDead || !leftHandIk || !rightHandIk) return;
  auto place = [&a](sp::IKGoal g, const sp::Transform& goal) {
    a.setIKPositionWeight(g, 1.f);
    a.setIKRotationWeight(g, 1.f);
    a.setIKPosition(g, goal.position());
    a.setIKRotation(g, goal.rotation());
  };
  if (useLeftIk) place(sp::IKGoal::LeftHand, *leftHandIk);
  if (userightIk) place(sp::IKGoal::RightHand, *rightHandIk);
}

float HumanoidAi::ClampAngle(float angle, float min, float max) {
  if (min < 0.f && max > 0.f && (angle > max || angle < min)) {
    angle -= 360.f;
    if (angle > max || angle < min) {
      if (std::abs(sp::math::deltaAngle(angle, min)) < std::abs(sp::math::deltaAngle(angle, max)))
        return min;
      return max;
    }
  } else if (min > 0.f && (angle > max || angle < min)) {
    angle += 360.f;
    if (angle > max || angle < min) {
      if (std::abs(sp::math::deltaAngle(angle, min)) < std::abs(sp::math::deltaAngle(angle, max)))
        return min;
      return max;
    }
  }
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

// ---- LegacyEnemyAi ----

LegacyEnemyAi::LegacyEnemyAi() {
  animType = AnimationType::Legacy;
  onMessage(msg::AnyDamage, &LegacyEnemyAi::TakeDamage);
}

void LegacyEnemyAi::onStart() {
  Init();
  SetUpAi();
  Stop(agent.get());
}

void LegacyEnemyAi::onUpdate() {
  if (isDead) return;
  // Only the target's own switch counts here, not its parents'.
  if (!target || !target->object().activeSelf()) target = playersForm();
  sp::Transform* t = target.get();
  if (!t) return;
  if (head) lineOfSight(*this, *head, hit, detect);
  act(*this, detect, false);
}

void LegacyEnemyAi::play(const std::string& clip) {
  if (sp::ClipPlayer* p = animLegacy.get(); p && !p->isPlaying(clip)) p->play(clip);
}

void LegacyEnemyAi::Move(sp::NavAgent* a, sp::Transform* t) {
  Enemy::Move(a, t);
  play(animData.walk);
  animatorStae = "walk";
}

void LegacyEnemyAi::Stop(sp::NavAgent* a) {
  Enemy::Stop(a);
  play(animData.idle);
  animatorStae = "idle";
}

void LegacyEnemyAi::Attack() {
  Enemy::Attack();
  Enemy::Stop(agent.get());
  play(animData.shootRocket);
  animatorStae = "shoot";
}

void LegacyEnemyAi::TakeDamage() {
  currentHealth -= damage;
  Dead();
}

void LegacyEnemyAi::Dead() {
  if (currentHealth > 0) return;
  // The death sequence follows the soldier's own death (its notice counts the kill), then the
  // base death pays the coins.
  if (auto* cut = getComponent<CutMeshOnDeath>(); cut && cut->ownerDecides && !isDead)
    cut->ownerDied();
  Enemy::Dead();
  play(animData.death);
}
