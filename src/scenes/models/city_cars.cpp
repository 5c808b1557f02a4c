#include "platform/gfx/gfx.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/effect_models.h"

namespace scenes::models {

namespace {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;
namespace tune = sp::car_tuning;

const Vec4 kGlass(0.35f, 0.5f, 0.62f, 1.f);
const Vec4 kTyre(0.08f, 0.08f, 0.08f, 1.f);

void wheels(sp::SceneObject& o, float y) {
  // The wheel centres lie in the plane of the hull's sides, so half of each tyre's thickness shows
  // outside. The 90 degree roll lays the cylinder's axis across the car.
  const float x = tune::kHullWidth * 0.5f, z = tune::kHullLength * 0.32f;
  const Vec3 at[] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
  for (const Vec3& p : at)
    part(o, "Wheel", PrimitiveMesh::Cylinder, p, Vec3(0.68f, 0.13f, 0.68f), kTyre,
         Vec3(0.f, 0.f, 90.f));
}

void lights(sp::SceneObject& o) {
  // z is exactly the hull's end face, so half of each 0.05 deep lamp stands out and stays visible.
  // These are flat colours, not glowing ones.
  const float x = tune::kHullWidth * 0.32f, z = tune::kHullLength * 0.5f;
  for (float s : {-1.f, 1.f}) {
    part(o, "HeadLight", PrimitiveMesh::Box, Vec3(s * x, 0.05f, z), Vec3(0.35f, 0.15f, 0.05f),
         Vec4(1.f, 0.97f, 0.8f, 1.f));
    part(o, "TailLight", PrimitiveMesh::Box, Vec3(s * x, 0.1f, -z), Vec3(0.3f, 0.12f, 0.05f),
         Vec4(0.9f, 0.1f, 0.1f, 1.f));
  }
}

}  // namespace

// The body shapes share the hull the car controller drives; the cabin and load differ.
void buildCarBody(sp::SceneObject& o, CarShape shape, const Vec4& c) {
  const float w = tune::kHullWidth, h = tune::kHullHeight, l = tune::kHullLength;
  part(o, "Hull", PrimitiveMesh::Box, Vec3(0.f), Vec3(w, h, l), c);
  // There is no default case: a new shape would still get hull, wheels and lights, but nothing on
  // top until it has a case here.
  switch (shape) {
    case CarShape::Sedan:
      // The cabin spans 0.45h to 1.25h while the hull's top is at 0.5h, so it sinks in slightly
      // and leaves no gap.
      part(o, "Cabin", PrimitiveMesh::Box, Vec3(0.f, h * 0.85f, -0.2f),
           Vec3(w * 0.86f, h * 0.8f, l * 0.5f), kGlass);
      break;
    case CarShape::Taxi:
      part(o, "Cabin", PrimitiveMesh::Box, Vec3(0.f, h * 0.85f, -0.1f),
           Vec3(w * 0.86f, h * 0.8f, l * 0.48f), kGlass);
      part(o, "Sign", PrimitiveMesh::Box, Vec3(0.f, h * 1.35f, -0.1f), Vec3(0.6f, 0.2f, 0.25f),
           Vec4(1.f, 1.f, 0.85f, 1.f));
      break;
    case CarShape::Van:
      // Scaling the colour also scales its alpha; the added 0.1 brings an opaque colour back to 1.
      // The pickup's bed does the same with 0.7 and 0.3.
      part(o, "Box", PrimitiveMesh::Box, Vec3(0.f, h * 1.1f, -0.25f),
           Vec3(w * 0.98f, h * 1.4f, l * 0.78f), c * 0.9f + Vec4(0.f, 0.f, 0.f, 0.1f));
      part(o, "Windscreen", PrimitiveMesh::Box, Vec3(0.f, h * 0.9f, l * 0.16f),
           Vec3(w * 0.9f, h * 0.6f, 0.1f), kGlass);
      break;
    case CarShape::Pickup:
      part(o, "Cabin", PrimitiveMesh::Box, Vec3(0.f, h * 0.9f, l * 0.12f),
           Vec3(w * 0.9f, h * 0.9f, l * 0.32f), kGlass);
      part(o, "Bed", PrimitiveMesh::Box, Vec3(0.f, h * 0.7f, -l * 0.3f),
           Vec3(w * 0.96f, h * 0.4f, l * 0.38f), c * 0.7f + Vec4(0.f, 0.f, 0.f, 0.3f));
      break;
  }
  wheels(o, -h * 0.45f);
  lights(o);
}

sp::TemplateRef trafficCarTemplate(CarShape shape, const Vec4& c) {
  const char* names[] = {"TrafficSedan", "TrafficVan", "TrafficTaxi", "TrafficPickup"};
  return sp::makeTemplate(names[static_cast<int>(shape)], [shape, c](sp::SceneObject& o) {
    sp::addCar(o);
    auto& ai = o.addComponent<sp::AiCarController>();
    ai.cruiseSpeed = shape == CarShape::Van ? 8.f : 10.f;
    buildCarBody(o, shape, c);
    addBlobShadow(o, 1.6f);
    o.addComponent<sp::MinimapMarker>().color = Vec4(0.75f, 0.75f, 0.75f, 1.f);
  });
}

std::vector<sp::TemplateRef> trafficCarTemplates() {
  // Half of the six entries are sedans in different colours, so an even pick from the list favours
  // them.
  return {
      trafficCarTemplate(CarShape::Sedan, Vec4(0.8f, 0.15f, 0.15f, 1.f)),
      trafficCarTemplate(CarShape::Taxi, Vec4(0.98f, 0.8f, 0.1f, 1.f)),
      trafficCarTemplate(CarShape::Van, Vec4(0.92f, 0.92f, 0.9f, 1.f)),
      trafficCarTemplate(CarShape::Pickup, Vec4(0.2f, 0.45f, 0.25f, 1.f)),
      trafficCarTemplate(CarShape::Sedan, Vec4(0.15f, 0.3f, 0.75f, 1.f)),
      trafficCarTemplate(CarShape::Sedan, Vec4(0.55f, 0.55f, 0.58f, 1.f)),
  };
}

}  // namespace scenes::models
