/*
 * Assembles the police car from primitives in two layers: a shell with hull, cabin and light bar,
 * and a full car that adds four wheels to it. The shell is usable alone, which is how the flying
 * vehicle gets its hull. The returned model collects the lights, flashers and wheels that other
 * code drives. Heights build on one another from the hull's top through cabin and roof to the
 * light bar, so a change low down has to be carried upwards.
 */
#include "scenes/models/police_car_model.h"

#include "scenes/models/model_parts.h"
#include "scenes/models/model_poses.h"

namespace scenes {

using models::addPart;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

namespace {

constexpr float kWheelRadius = 0.36f;
constexpr float kWheelWidth = 0.28f;
// Places are relative to the car object, in the order front left, front right, rear left, rear
// right. The wheel names and the model's wheel array use the same order. The tyres reach down to
// -0.47 - 0.36 = -0.83.
const Vec3 kWheelPlaces[4] = {{-0.82f, -0.47f, 1.35f},
                              {0.82f, -0.47f, 1.35f},
                              {-0.82f, -0.47f, -1.3f},
                              {0.82f, -0.47f, -1.3f}};

void addLamp(PoliceCarModel& m, sp::SceneObject& bar, const char* name, float x, const Vec4& c,
             bool red) {
  // Each lamp has a material of its own because LampGlow rewrites its colour and emission as the
  // light switches.
  sp::SceneObject& lamp = addPart(bar, name, PrimitiveMesh::Box, Vec3(x, 0.1f, 0.f),
                                  Vec3(0.46f, 0.14f, 0.28f), models::flatMaterial(name, c));
  auto& light = lamp.addComponent<sp::Light>(sp::LightType::Point, c, 2.f, 8.f);
  auto& glow = lamp.addComponent<models::LampGlow>();
  glow.light = &light;
  glow.onColor = c;
  // Unlit lamps show a quarter of their colour, so red 1, 0.06, 0.04 dims to 0.25, 0.015, 0.01.
  // Alpha is kept at 1 and not scaled.
  glow.offColor = Vec4(c.x * 0.25f, c.y * 0.25f, c.z * 0.25f, 1.f);
  (red ? m.redLights : m.blueLights).push_back(&light);
}

}  // namespace

PoliceCarModel buildPoliceCarShell(sp::SceneObject& parent, int carIndex) {
  models::CarColors c = models::carColors(carIndex);
  PoliceCarModel m;
  sp::SceneObject& body = parent.createChild("CarBody");
  m.body = &body;
  auto paint = models::flatMaterial("CarPaint", c.body);
  auto roof = models::flatMaterial("CarRoof", c.roof);
  auto stripe = models::flatMaterial("CarStripe", c.stripe);
  auto glass = models::flatMaterial("CarGlass", Vec4(0.12f, 0.16f, 0.22f, 1.f));
  auto trim = models::flatMaterial("CarTrim", Vec4(0.1f, 0.1f, 0.11f, 1.f));

  addPart(body, "Hull", PrimitiveMesh::Box, Vec3(0.f, -0.1f, 0.f), Vec3(1.7f, 0.5f, 4.2f), paint);
  addPart(body, "Bonnet", PrimitiveMesh::Box, Vec3(0.f, 0.17f, 1.45f), Vec3(1.6f, 0.06f, 1.2f),
          roof);
  // The stripe is 0.02 wider than the hull, so it stands 0.01 proud on each side and does not
  // share a surface with the paint.
  addPart(body, "Stripe", PrimitiveMesh::Box, Vec3(0.f, 0.f, 0.f), Vec3(1.72f, 0.1f, 3.2f), stripe);
  float cabinLength = c.van ? 2.7f : 1.9f;
  float cabinHeight = c.van ? 0.62f : 0.42f;
  float cabinZ = c.van ? -0.6f : -0.3f;
  // The hull's top is at -0.1 + 0.25 = 0.15, and adding half the cabin's height rests the cabin on
  // it whichever height was chosen.
  addPart(body, "Cabin", PrimitiveMesh::Box, Vec3(0.f, 0.15f + cabinHeight * 0.5f, cabinZ),
          Vec3(1.46f, cabinHeight, cabinLength), glass);
  // This gives 0.61 for a car and 0.81 for a van. The 0.1 thick roof then sinks 0.01 into the
  // cabin, leaving no gap.
  float roofY = 0.15f + cabinHeight + 0.04f;
  addPart(body, "Roof", PrimitiveMesh::Box, Vec3(0.f, roofY, cabinZ - 0.05f),
          Vec3(1.5f, 0.1f, cabinLength - 0.2f), roof);
  for (float z : {2.12f, -2.12f})
    addPart(body, z > 0 ? "FrontBumper" : "RearBumper", PrimitiveMesh::Box, Vec3(0.f, -0.28f, z),
            Vec3(1.74f, 0.16f, 0.16f), trim);
  auto head = models::glowMaterial("HeadLamp", Vec4(1.f, 0.95f, 0.75f, 1.f));
  auto tail = models::glowMaterial("TailLamp", Vec4(0.9f, 0.05f, 0.05f, 1.f));
  for (float x : {-0.55f, 0.55f}) {
    addPart(body, "HeadLamp", PrimitiveMesh::Box, Vec3(x, 0.02f, 2.11f), Vec3(0.36f, 0.14f, 0.06f),
            head);
    addPart(body, "TailLamp", PrimitiveMesh::Box, Vec3(x, 0.02f, -2.11f), Vec3(0.36f, 0.12f, 0.06f),
            tail);
  }

  sp::SceneObject& bar = body.createChild("LightBar");
  m.lightBar = &bar;
  // The bar is placed from the roof's height and the cabin's centre, so it follows the taller,
  // further back cabin of a van.
  bar.transform().setLocalPosition(Vec3(0.f, roofY + 0.06f, cabinZ + 0.2f));
  addPart(bar, "BarBase", PrimitiveMesh::Box, Vec3(0.f), Vec3(1.25f, 0.08f, 0.32f), trim);
  addLamp(m, bar, "RedLamp", -0.32f, Vec4(1.f, 0.06f, 0.04f, 1.f), true);
  addLamp(m, bar, "BlueLamp", 0.32f, Vec4(0.1f, 0.25f, 1.f, 1.f), false);
  // Flashers are plain glowing boxes without a light or LampGlow, so they glow until code holding
  // `flashers` hides or changes them.
  auto white = models::glowMaterial("Flasher", Vec4(1.f, 1.f, 1.f, 1.f));
  for (float x : {-0.59f, 0.59f})
    m.flashers.push_back(&addPart(bar, "Flasher", PrimitiveMesh::Box, Vec3(x, 0.09f, 0.f),
                                  Vec3(0.1f, 0.1f, 0.22f), white));
  return m;
}

// The wheels go under `parent` and not under the shell's body, so moving or tilting the body does
// not drag them along.
PoliceCarModel buildPoliceCarModel(sp::SceneObject& parent, int carIndex) {
  PoliceCarModel m = buildPoliceCarShell(parent, carIndex);
  auto tyre = models::flatMaterial("Tyre", Vec4(0.06f, 0.06f, 0.06f, 1.f));
  auto hub = models::flatMaterial("Hub", Vec4(0.75f, 0.75f, 0.78f, 1.f));
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // The wheels are the car's own children, so the controller can place them in the world.
  for (int i = 0; i < 4; ++i)
    m.wheels[i] =
        &models::addWheel(parent, names[i], kWheelPlaces[i], kWheelRadius, kWheelWidth, tyre, hub)
             .transform();
  return m;
}

}  // namespace scenes
