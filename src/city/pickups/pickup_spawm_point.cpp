#include "city/pickups/pickup_spawm_point.h"

#include "city/pickups/pickup.h"
#include "platform/physics/physics.h"

bool PickupSpawmPoint::CanSpawnPickup(float radius, std::uint32_t sphereCastMask) {
  auto near = sp::PhysicsWorld::of(engine()).overlapSphere(transform().position(), radius,
                                                           sphereCastMask, true);
  canSpawn = true;
  for (sp::Collider* c : near)
    if (c->object().getComponentInParent<Pickup>(true)) canSpawn = false;
  return canSpawn;
}
