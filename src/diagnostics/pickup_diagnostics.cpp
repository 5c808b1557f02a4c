#include "diagnostics/pickup_diagnostics.h"

#include "platform/physics/physics.h"

void PickupBoxCast::onPhysicsStep() {
  auto* own = getComponent<sp::Collider>();
  if (!own) return;
  sp::Vec3 centre = own->bounds().center;
  sp::RaycastHit hit;
  if (sp::PhysicsWorld::of(engine()).boxCast(centre, transform().localScale(),
                                             transform().forward(), hit, transform().rotation(),
                                             maxDistance, layerMask))
    sp::log::info("Hit : ", hit.colliderObject ? hit.colliderObject->name() : std::string());
}
