#include "forms/health/player_projectile_damage.h"

#include <algorithm>
#include <map>

#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/enemy_type.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"

namespace {
struct HitTable {
  std::map<std::string, int> hits;
};
sp::PerEngine<HitTable> gHits;
}  // namespace

void WeaponHitCounts::add(const std::string& weapon) {
  ++gHits->hits[weapon];
}
int WeaponHitCounts::of(const std::string& weapon) {
  auto it = gHits->hits.find(weapon);
  return it == gHits->hits.end() ? 0 : it->second;
}
std::vector<std::pair<std::string, int>> WeaponHitCounts::all() {
  return {gHits->hits.begin(), gHits->hits.end()};
}

void MinigunBulletDamage::onCreate() {
  if (auto* p = object().getComponent<sp::Projectile>())
    p->onHit.add(this, &MinigunBulletDamage::onHit);
}

namespace {
// Whether anything on the object listens for a hit: a damageable component or a handler of the
// round's message or of "hitByBullet".
bool hasReceiver(const sp::SceneObject& o, const std::string& message) {
  for (auto& c : o.components()) {
    if (dynamic_cast<IDamageable*>(c.get())) return true;
    for (auto& h : c->messageHandlers())
      if (h.name == message || h.name == "hitByBullet") return true;
  }
  return false;
}
}  // namespace

void MinigunBulletDamage::onHit(sp::SceneObject& target, const sp::Vec3&, const sp::Vec3&) {
  auto* p = object().getComponent<sp::Projectile>();
  float amount = p ? p->settings.damage : 0.f;
  if (p && hasReceiver(target, p->settings.message.name)) WeaponHitCounts::add(weapon);
  std::vector<sp::Ref<sp::Component>> receivers;
  for (auto& c : target.components())
    if (dynamic_cast<IDamageable*>(c.get())) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (r) dynamic_cast<IDamageable*>(r.get())->TakeDamage(amount);
}

void ApplyDamageToEnemyOnTrigger::onCreate() {
  // On a projectile the hit notice stands in for the trigger's: the projectile is already being
  // destroyed when the trigger notices would reach this component.
  if (auto* p = object().getComponent<sp::Projectile>())
    p->onHit.add(this, &ApplyDamageToEnemyOnTrigger::onProjectileHit);
}

void ApplyDamageToEnemyOnTrigger::onTriggerBegin(sp::Collider& other) {
  if (object().getComponent<sp::Projectile>()) return;
  CutMeshOnDeath* enemy = other.object().getComponent<CutMeshOnDeath>();
  if (!enemy) enemy = other.hitObject().getComponent<CutMeshOnDeath>();
  apply(enemy);
}

void ApplyDamageToEnemyOnTrigger::onProjectileHit(sp::SceneObject& target, const sp::Vec3&,
                                                  const sp::Vec3&) {
  apply(target.getComponent<CutMeshOnDeath>());
}

void ApplyDamageToEnemyOnTrigger::apply(CutMeshOnDeath* enemy) {
  if (!enemy) return;
  enemy->TakeDamage(damageToApply);
  WeaponHitCounts::add(weapon);
  sp::Vec3 centre = transform().position();
  std::vector<sp::Rigidbody*> pushed;
  for (sp::Collider* c :
       sp::PhysicsWorld::of(engine()).overlapSphere(centre, ExplosionRadius, ~0u)) {
    sp::Rigidbody* rb = c->attachedRigidbody();
    if (!rb || std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) continue;
    pushed.push_back(rb);
    rb->addExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier,
                          sp::ForceMode::Impulse);
  }
}
