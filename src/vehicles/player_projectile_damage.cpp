#include "vehicles/player_projectile_damage.h"

#include <algorithm>
#include <map>

#include "enemies/cut_mesh_on_death.h"
#include "enemies/enemy_type.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"

namespace {
struct HitTable {
  std::map<std::string, int> hits;
};
sp::PerEngine<HitTable> gHits;
}  // namespace

void WeaponHitCounts::add(const std::string& weapon) {
  // A name seen for the first time starts at 0, so weapons need no registration.
  ++gHits->hits[weapon];
}
int WeaponHitCounts::of(const std::string& weapon) {
  // Uses find because indexing would insert a zero entry, which would then show up in all().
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

void MinigunBulletDamage::onHit(sp::SceneObject& target, const sp::Vec3&, const sp::Vec3&) {
  auto* p = object().getComponent<sp::Projectile>();
  float amount = p ? p->settings.damage : 0.f;
  sp::Ref<sp::SceneObject> keep(&target);
  std::vector<sp::Ref<sp::Component>> receivers;
  for (auto& c : target.components())
    if (dynamic_cast<IDamageable*>(c.get())) receivers.emplace_back(c.get());
  bool reached = !receivers.empty();
  for (auto& r : receivers)
    if (r) dynamic_cast<IDamageable*>(r.get())->TakeDamage(amount);
  if (reached || target.compareTag("Enemy") || target.compareTag("Player"))
    WeaponHitCounts::add(weapon);
}

void ApplyDamageToEnemyOnTrigger::onTriggerBegin(sp::Collider& other) {
  // The enemy carries it on the collider's object, or on the body the collider belongs to.
  CutMeshOnDeath* enemy = other.object().getComponent<CutMeshOnDeath>();
  if (!enemy) enemy = other.hitObject().getComponent<CutMeshOnDeath>();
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
