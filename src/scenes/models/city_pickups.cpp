#include "platform/gfx/gfx.h"
#include "platform/packages/minimap.h"
#include "platform/physics/physics.h"
#include "scenes/models/city_life_models.h"

namespace scenes::models {

namespace {
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;
}  // namespace

sp::TemplateRef pickupTemplate(PickupType type, int pickupLayer) {
  const char* names[] = {"CoinPickup", "DiamondPickup", "WeaponPickup", "HealthPickup",
                         "RampPickup"};
  return sp::makeTemplate(names[static_cast<int>(type)], [type, pickupLayer](sp::SceneObject& o) {
    o.setLayer(pickupLayer);
    o.addComponent<sp::SphereCollider>(1.4f, Vec3(0.f, 1.f, 0.f), true);
    o.addComponent<Pickup>().pickupType = type;
    // A glow on the ground and a marker on the minimap in the pickup's colour, so it is seen
    // from a distance and found on the map.
    const Vec4 kinds[] = {{1.f, 0.8f, 0.15f, 1.f},
                          {0.3f, 0.9f, 1.f, 1.f},
                          {1.f, 0.55f, 0.1f, 1.f},
                          {1.f, 0.2f, 0.2f, 1.f},
                          {1.f, 0.6f, 0.2f, 1.f}};
    const Vec4 tint = kinds[static_cast<int>(type)];
    auto& glow = part(o, "Glow", PrimitiveMesh::Cylinder, Vec3(0.f, 0.03f, 0.f),
                      Vec3(1.2f, 0.01f, 1.2f), Vec4(Vec3(tint) * 0.6f, 1.f));
    glow.getComponent<sp::MeshRenderer>()->material().emissionEnabled = true;
    glow.getComponent<sp::MeshRenderer>()->material().emissionColor = tint * 0.7f;
    glow.getComponent<sp::MeshRenderer>()->castShadows = false;
    auto& marker = o.addComponent<sp::MinimapMarker>();
    marker.color = tint;
    marker.iconSize = 9.f;
    sp::SceneObject& model = o.createChild("Model");
    model.transform().setLocalPosition(Vec3(0.f, 1.f, 0.f));
    model.addComponent<Spinner>();
    switch (type) {
      case PickupType::COIN: {
        const Vec4 gold(1.f, 0.8f, 0.15f, 1.f);
        auto& coin = part(model, "Coin", PrimitiveMesh::Cylinder, Vec3(0.f), Vec3(1.f, 0.06f, 1.f),
                          gold, Vec3(90.f, 0.f, 0.f));
        coin.getComponent<sp::MeshRenderer>()->material().emissionEnabled = true;
        coin.getComponent<sp::MeshRenderer>()->material().emissionColor = gold * 0.4f;
        part(model, "Star", PrimitiveMesh::Box, Vec3(0.f, 0.f, 0.07f), Vec3(0.35f, 0.35f, 0.04f),
             Vec4(0.95f, 0.6f, 0.05f, 1.f), Vec3(0.f, 0.f, 45.f));
        break;
      }
      case PickupType::DIAMOND: {
        const Vec4 cyan(0.3f, 0.9f, 1.f, 1.f);
        part(model, "Gem", PrimitiveMesh::Box, Vec3(0.f), Vec3(0.6f), cyan, Vec3(45.f, 0.f, 45.f));
        part(model, "Core", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(0.55f),
             Vec4(0.8f, 1.f, 1.f, 1.f));
        break;
      }
      case PickupType::WEAPON:
        part(model, "Crate", PrimitiveMesh::Box, Vec3(0.f), Vec3(1.1f, 0.8f, 0.8f),
             Vec4(0.35f, 0.42f, 0.2f, 1.f));
        part(model, "Band", PrimitiveMesh::Box, Vec3(0.f), Vec3(1.14f, 0.2f, 0.84f),
             Vec4(0.95f, 0.55f, 0.1f, 1.f));
        part(model, "Barrel", PrimitiveMesh::Cylinder, Vec3(0.f, 0.5f, 0.f),
             Vec3(0.16f, 0.45f, 0.16f), Vec4(0.2f, 0.2f, 0.22f, 1.f), Vec3(0.f, 0.f, 90.f));
        break;
      case PickupType::HEALTH:
        part(model, "Cross", PrimitiveMesh::Box, Vec3(0.f), Vec3(0.9f, 0.3f, 0.3f),
             Vec4(0.9f, 0.1f, 0.1f, 1.f));
        part(model, "Cross2", PrimitiveMesh::Box, Vec3(0.f), Vec3(0.3f, 0.9f, 0.3f),
             Vec4(0.9f, 0.1f, 0.1f, 1.f));
        break;
      case PickupType::RAMP:
        // A ramp does not bob or spin much: it is a jump.
        model.getComponent<Spinner>()->degreesPerSecond = 30.f;
        model.getComponent<Spinner>()->bob = 0.f;
        model.transform().setLocalPosition(Vec3(0.f, 0.2f, 0.f));
        part(model, "Deck", PrimitiveMesh::Box, Vec3(0.f, 0.35f, 0.f), Vec3(2.4f, 0.15f, 3.2f),
             Vec4(0.95f, 0.45f, 0.1f, 1.f), Vec3(-14.f, 0.f, 0.f));
        part(model, "Stripe", PrimitiveMesh::Box, Vec3(0.f, 0.44f, 0.f), Vec3(0.3f, 0.02f, 3.2f),
             Vec4(1.f, 1.f, 1.f, 1.f), Vec3(-14.f, 0.f, 0.f));
        part(model, "Prize", PrimitiveMesh::Sphere, Vec3(0.f, 1.3f, 0.f), Vec3(0.5f),
             Vec4(1.f, 0.85f, 0.2f, 1.f));
        break;
    }
  });
}

}  // namespace scenes::models
