#include "city/pickups/pickup_spawner_script.h"

#include "city/city_links.h"
#include "city/pickups/pickup_spawm_point.h"
#include "platform/physics/physics.h"

void PickupSpawnerScript::onEnabled() {
  Pickup::PickupTriggeredEvent().add(this, &PickupSpawnerScript::RemovePickup);
  Pickup::PickupOutOfCameraViewEvent().add(this, &PickupSpawnerScript::RemovePickup);
  city::activePlayerEvent().add(this, &PickupSpawnerScript::setPlayer);
}

void PickupSpawnerScript::onDisabled() {
  Pickup::PickupTriggeredEvent().remove(this, &PickupSpawnerScript::RemovePickup);
  Pickup::PickupOutOfCameraViewEvent().remove(this, &PickupSpawnerScript::RemovePickup);
  city::activePlayerEvent().remove(this, &PickupSpawnerScript::setPlayer);
}

void PickupSpawnerScript::onStart() {
  callRepeating("SpawnPass", 5.f, 5.f, &PickupSpawnerScript::SpawnPass);
}

sp::TemplateRef PickupSpawnerScript::GetPickupByType(PickupType type) const {
  for (const Entry& e : pickups)
    if (e.type == type) return e.source;
  return nullptr;
}

void PickupSpawnerScript::SpawnPass() {
  if (!isActiveAndEnabled()) return;
  sp::Transform* p = playerTransform_.get();
  if (!p || !p->object().activeInHierarchy() || currentObjects == totalObjectsToSpawn) return;
  ++passes_;
  sp::Vec3 at = p->position();
  sp::Vec3 here = transform().position();
  transform().setPosition(
      sp::Vec3(at.x + positionOffset.x, here.y + positionOffset.y, at.z + positionOffset.z));
  sp::Vec3 centre = transform().position();
  auto& world = sp::PhysicsWorld::of(engine());
  // Spawn points and pickups are triggers.
  auto found = world.overlapSphere(centre, radius, sphereCastMask, true);
  std::vector<sp::Ref<sp::Collider>> colliders(found.begin(), found.end());
  for (auto& ref : colliders) {
    if (currentObjects >= totalObjectsToSpawn) break;
    sp::Collider* c = ref.get();
    if (!c) continue;
    auto* point = c->object().getComponent<PickupSpawmPoint>();
    if (!point) continue;
    if (sp::math::distance(point->transform().position(), centre) < pickupDistanceFromPlayer)
      return;
    if (point->occupied || !point->CanSpawnPickup(minDistanceBetweenPickups, sphereCastMask))
      continue;
    if (pickups.empty()) return;
    const Entry& e = pickups[engine().random().range(0, static_cast<int>(pickups.size()))];
    if (!e.source) continue;
    bool weapon = e.type == PickupType::WEAPON && currentWeaponPickups < totalWeaponPickupsToSpawn;
    if (weapon)
      ++currentWeaponPickups;
    else
      ++currentObjects;
    sp::SceneObject& made = engine().instantiate(e.source, point->transform().position(),
                                                 sp::math::identity(), pickUpParent.get());
    Pickup* pickup = made.getComponent<Pickup>();
    point->occupied = true;
    ++created_[e.type];
    if (!pickup) {
      sp::log::warn(toString(), ": template ", e.source->name, " has no Pickup");
      continue;
    }
    pickup->spawnPoint = point;
    pickup->countedAsWeapon = weapon;
    alive_.emplace_back(pickup);
  }
}

void PickupSpawnerScript::RemovePickup(PickupType type, Pickup* pickup) {
  if (type == PickupType::RAMP || !pickup) return;
  if (pickup->removing) return;
  pickup->removing = true;
  ++removed_;
  if (PickupSpawmPoint* point = pickup->spawnPoint.get()) point->occupied = false;
  pickup->spawnPoint = nullptr;
  engine().destroy(pickup->object(), 0.1f);
  std::erase_if(alive_, [pickup](const sp::Ref<Pickup>& r) { return !r || r.get() == pickup; });
  if (type == PickupType::WEAPON) {
    callLater("ResetWeaponPickups", 1.f, [this] {
      if (currentWeaponPickups > 0) currentWeaponPickups = 0;
    });
  }
  callLater("ReduceObjects", 1.f, [this] {
    if (currentObjects > 0) --currentObjects;
  });
}
