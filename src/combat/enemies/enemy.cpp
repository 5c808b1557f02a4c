#include "combat/enemies/enemy.h"

#include "foundation/message_names.h"
#include "platform/core/messages.h"

#include "career/global_game_manager.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "foundation/level_link.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/character.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "services/yelk_analytics_manager.h"

void Enemy::Init() {
  switch (animType) {
    case AnimationType::Humanoid:
      animMechanim = getComponent<sp::Animator>();
      if (!animMechanim) sp::log::error(kNoAnimator, object().name());
      break;
    case AnimationType::Legacy:
      animLegacy = getComponent<sp::ClipPlayer>();
      if (!animLegacy) sp::log::error(kNoClipPlayer, object().name());
      break;
    case AnimationType::Generic:
      sp::log::warn(kDefineAnimationType);
      break;
  }
  audS = getComponent<sp::AudioSource>();
  currentHealth = totalHealth;
  damageReciever.sender = &transform();
  damageReciever.damage = damage;
}

void Enemy::SetUpAi() {
  agent = getComponent<sp::NavAgent>();
  if (!agent) sp::log::error(kNoAgent, object().name());
}

void Enemy::Hit() {
  if (currentHealth > 0) --currentHealth;
}

void Enemy::Move(sp::NavAgent* a, sp::Transform* t) {
  if (!a || !t) return;
  a->resume();
  a->setDestination(t->position());
}

void Enemy::Stop(sp::NavAgent* a) {
  if (a && !a->isStopped()) a->stop();
}

void Enemy::LookAt(sp::Transform* targ) {
  if (!targ) return;
  sp::Vec3 p = targ->position();
  p.y = transform().position().y;
  sp::Vec3 d = p - transform().position();
  if (glm::dot(d, d) < 1e-8f) return;
  transform().setForward(d);
}

sp::Transform* Enemy::SetTarget(sp::Transform* value) {
  target = value;
  return target.get();
}

void Enemy::MuzzleFlash(bool value) {
  for (auto& m : muzzleFlash)
    if (m) m->object().setActive(value);
}

void Enemy::Attack() {
  if (!target || shot) return;
  shot = true;
  startRoutine(ShootBurst());
}

sp::Routine Enemy::ShootBurst() {
  if (LevelPort* l = level()) l->enemyOpenedFire();
  if (shot) {
    MuzzleFlash(true);
    if (auto* a = audS.get()) a->play();
    LineCastTarget();
    co_await sp::wait(fireRate);
  }
  MuzzleFlash(false);
  co_await sp::wait(fireRate);
  shot = false;
}

void Enemy::LineCastTarget() {
  sp::Transform* t = target.get();
  if (!t) return;
  ++lineTests_;
  auto& world = sp::PhysicsWorld::of(engine());
  // Pairs of spawn point and muzzle: a shorter muzzle list ends the test early.
  const size_t n = std::min(bulletSpwnPoint.size(), muzzleFlash.size());
  for (size_t i = 0; i < n; ++i) {
    sp::Transform* muzzle = muzzleFlash[i].get();
    if (!muzzle || !target) continue;
    sp::RaycastHit hit;
    if (!world.linecast(muzzle->position(), t->position() + sp::math::kUp, hit)) continue;
    if (!hit.object || !hit.object->compareTag("Player")) continue;
    if (t->object().getComponentInChildren<sp::Animator>(true)) {
      // The robot: the hit reaction from the record, and the level's pool charged once here.
      if (auto* ch = t->object().getComponent<sp::ThirdPersonCharacter>())
        ch->applyDamage(damageReciever, true);
      levelLink().healthLost.raise(static_cast<float>(damageReciever.damage));
    } else {
      sp::send(t->object(), msg::ApplyDamage, damage);
    }
    BulletSpawn(&hit.transform());
  }
}

void Enemy::RayCastTarget() {
  auto& world = sp::PhysicsWorld::of(engine());
  for (auto& p : bulletSpwnPoint) {
    if (!p) continue;
    sp::RaycastHit hit;
    if (!world.raycast(p->position(), transform().forward(), hit)) continue;
    if (hit.colliderObject && hit.colliderObject->compareTag(tagToDetect))
      SendDamage(hit.colliderObject);
  }
}

void Enemy::BulletSpawn(sp::Transform* pos) {
  if (!bullet) return;
  for (auto& m : muzzleFlash) {
    if (!m) continue;
    auto& b = engine().instantiate(bullet, m->position(), m->rotation());
    // The projectile homes on the hit transform.
    if (pos) sp::send(b, msg::SetHomingTarget, pos);
  }
}

void Enemy::SendDamage(sp::SceneObject* obj) {
  if (obj) sp::send(*obj, msg::TakeDamage, damage);
}

void Enemy::Dead() {
  if (currentHealth > 0 || isDead) return;
  isDead = true;
  callLater("Deactive", kDeactivateDelay, &Enemy::Deactive);
  YelkAnalyticsManager::reportGeneralEvent("InGame", "EnemyKilled", 1);
  // An enemy with a death sequence of its own is counted when that one raises its notice.
  if (!getComponent<CutMeshOnDeath>()) levelLink().enemyKilled.raise();
  if (auto* root = GlobalGameManager::Instance()) root->stateController().addToCoins(kCoinsPerKill);
}

void Enemy::Deactive() {
  object().setActive(false);
}
