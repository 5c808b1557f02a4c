#include "combat/enemies/mech_enemy_ai.h"

#include "foundation/message_names.h"

#include "platform/packages/creature_ai.h"
#include "platform/physics/physics.h"

using sp::Vec3;

MechEnemyAi::MechEnemyAi() {
  onMessage(msg::TakeDamage, &MechEnemyAi::TakeDamage);
  onMessage(msg::ApplyDamage, &MechEnemyAi::ApplyDamage);
}

const char* MechEnemyAi::modelTypeName(ModelType m) {
  switch (m) {
    case ModelType::battleship:
      return "battleship";
    case ModelType::antiAircraft:
      return "antiAircraft";
    case ModelType::mech:
      return "mech";
  }
  return "?";
}

void MechEnemyAi::onStart() {
  agent = object().getComponent<sp::NavAgent>();
  rb = object().getComponent<sp::Rigidbody>();
  health.currentHealth = health.totalHealth;
}

void MechEnemyAi::onUpdate() {
  sp::Transform* t = target.get();
  if (modelType == ModelType::mech) {
    if (!isAlive) return;
    if (!t) {
      PlayerStopMove();
      return;
    }
    float d = sp::math::distance(transform().position(), t->position());
    if (aiType == AiType::WayPoint) return;
    if (aiType == AiType::FollowPlayer && player == CurrentPlayer::robot) {
      // The agent steers and turns the mech on this path.
      if (attackDistance < d && d < detectDiastance) PlayerMove();
      if (d < attackDistance) PlayerShoot();
      return;
    }
    if (d < attackDistance) PlayerShoot();
    if (aiType != AiType::Stationary) turnTowardsTarget();
    return;
  }
  if (modelType == ModelType::antiAircraft && t) {
    float d = sp::math::distance(transform().position(), t->position());
    if (d <= mechTypeProp.distanceToDetect) {
      turnTowardsTarget();
      PlayerShoot();
    }
  }
}

void MechEnemyAi::turnTowardsTarget() {
  Vec3 to = target->position() - transform().position();
  if (modelType == ModelType::mech) to.y = 0.f;
  if (sp::math::length(to) < 1e-5f) return;
  transform().setRotation(sp::math::lookRotation(to));
}

void MechEnemyAi::playClip(const std::string& clip) {
  if (sp::ClipPlayer* a = anim.get(); a && !a->isPlaying(clip)) a->play(clip);
}

void MechEnemyAi::PlayerMove() {
  // Turrets have no agent: the agent calls are skipped.
  if (sp::NavAgent* a = agent.get()) a->resume();
  playClip(animClipClass.walk);
  if (sp::NavAgent* a = agent.get(); a && target) a->setDestination(target->position());
}

void MechEnemyAi::PlayerStopMove() {
  if (sp::NavAgent* a = agent.get()) a->stop();
  playClip(animClipClass.idle);
}

void MechEnemyAi::PlayerShoot() {
  if (modelType == ModelType::mech) {
    if (sp::NavAgent* a = agent.get()) a->stop();
    playClip(shootType == ShootType::canon ? animClipClass.shootCanon : animClipClass.shootRocket);
  }
  if (modelType != ModelType::mech && modelType != ModelType::antiAircraft) return;
  if (!isShooting) {
    isShooting = true;
    startRoutine(MuzzleFlash());
  }
}

sp::Routine MechEnemyAi::MuzzleFlash() {
  ++volleys_;
  if (modelType == ModelType::mech) {
    if (sp::SceneObject* f = muzzleFlash.get()) f->setActive(true);
    co_await sp::wait(2.0);
    if (sp::SceneObject* f = muzzleFlash.get()) f->setActive(false);
    isShooting = false;
    if (!bullet) co_return;
    for (auto& p : spawnPoints)
      if (sp::Transform* at = p.get()) engine().instantiate(bullet, at->position(), at->rotation());
  } else {
    co_await sp::wait(2.0);
    isShooting = false;
  }
}

void MechEnemyAi::relayToCreature(int damage) {
  if (auto* c = object().getComponent<sp::CreatureAI>(); c && !c->isDead())
    c->applyDamage(damage, nullptr);
}

void MechEnemyAi::TakeDamage(int damage) {
  health.currentHealth -= damage;
  relayToCreature(damage);
}

void MechEnemyAi::ApplyDamage(int damage) {
  if (health.currentHealth > 0) {
    health.currentHealth -= damage;
    relayToCreature(damage);
    if (health.currentHealth <= 0) OnDead();
  }
}

void MechEnemyAi::OnDead() {
  if (health.currentHealth > 0) return;
  if (modelType == ModelType::mech) playClip(animClipClass.death);
  isAlive = false;
  target = nullptr;
  if (sp::NavAgent* a = agent.get()) a->stop();
}
