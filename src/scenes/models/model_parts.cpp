/*
 * Makes the child objects, materials and wheels from which the models are assembled, and looks up
 * colour schemes by index. Model builders fetch a scheme, turn its colours into materials and pass
 * those to the part functions, which return the new object for further turning or extra
 * components. The colour tables are constant and handed out as copies, so callers may alter what
 * they get.
 */
#include "scenes/models/model_parts.h"

#include <array>
#include <memory>

namespace scenes::models {

using sp::Vec3;
using sp::Vec4;

// The size goes into the renderer's mesh scale and not into the transform, so objects later
// attached under a part are not stretched with it.
sp::SceneObject& addPart(sp::SceneObject& parent, std::string name, sp::PrimitiveMesh mesh,
                         const Vec3& localPos, const Vec3& size, const sp::MaterialPtr& material) {
  sp::SceneObject& o = parent.createChild(std::move(name));
  o.transform().setLocalPosition(localPos);
  auto& r = o.addComponent<sp::MeshRenderer>(mesh, material);
  r.meshScale = size;
  return o;
}

sp::MaterialPtr flatMaterial(std::string name, const Vec4& color) {
  return std::make_shared<sp::Material>(std::move(name), color);
}

// The emission colour equals the base colour, so a lamp keeps its hue when it glows. Each call
// makes a new material.
sp::MaterialPtr glowMaterial(std::string name, const Vec4& color) {
  auto m = std::make_shared<sp::Material>(std::move(name), color);
  m->emissionEnabled = true;
  m->emissionColor = color;
  return m;
}

// The wheel object itself stays unrotated and only its tyre and hub children are turned, which
// leaves the wheel's own rotation free for whoever places it.
sp::SceneObject& addWheel(sp::SceneObject& parent, std::string name, const Vec3& localPos,
                          float radius, float width, const sp::MaterialPtr& tyre,
                          const sp::MaterialPtr& hub) {
  sp::SceneObject& wheel = parent.createChild(std::move(name));
  wheel.transform().setLocalPosition(localPos);
  // The cylinder stands along y; a quarter turn about z lays it along the axle.
  sp::SceneObject& t = addPart(wheel, "Tyre", sp::PrimitiveMesh::Cylinder, Vec3(0.f),
                               Vec3(2.f * radius, 0.5f * width, 2.f * radius), tyre);
  t.transform().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  // The hub is 0.02 larger than the tyre along the axle, so it shows on both faces instead of
  // being buried. With radius 0.36 and width 0.28 the tyre's size is 0.72, 0.14, 0.72 and the
  // hub's 0.396, 0.16, 0.396.
  sp::SceneObject& h = addPart(wheel, "Hub", sp::PrimitiveMesh::Cylinder, Vec3(0.f),
                               Vec3(1.1f * radius, 0.5f * width + 0.02f, 1.1f * radius), hub);
  h.transform().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
  return wheel;
}

CarColors carColors(int carIndex) {
  // Row order is the car index, so moving a row repaints existing cars. The last value also
  // changes the cabin's shape, not just its colour.
  static const std::array<CarColors, 6> kCars = {{
      // Patrol Cruiser: black and white
      {{0.95f, 0.95f, 0.95f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, {0.1f, 0.2f, 0.7f, 1.f}, false},
      // Highway Interceptor: deep blue with a white roof
      {{0.08f, 0.16f, 0.55f, 1.f}, {0.92f, 0.92f, 0.95f, 1.f}, {0.95f, 0.8f, 0.1f, 1.f}, false},
      // Riot Van: grey and navy, tall cabin
      {{0.45f, 0.47f, 0.5f, 1.f}, {0.1f, 0.12f, 0.3f, 1.f}, {0.95f, 0.95f, 0.95f, 1.f}, true},
      // Night Prowler: black with silver
      {{0.06f, 0.06f, 0.07f, 1.f}, {0.7f, 0.72f, 0.76f, 1.f}, {0.2f, 0.7f, 0.9f, 1.f}, false},
      // Pursuit Special: yellow and blue checks
      {{0.95f, 0.78f, 0.1f, 1.f}, {0.1f, 0.25f, 0.75f, 1.f}, {0.1f, 0.25f, 0.75f, 1.f}, false},
      // Thunder Chief: red and white
      {{0.75f, 0.08f, 0.08f, 1.f}, {0.95f, 0.95f, 0.95f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, false},
  }};
  // Negative indices fall back to the first scheme, while large ones wrap: -3 gives 0, 6 gives 0
  // and 8 gives 2. Adding rows changes which scheme the wrapped indices get.
  int i = carIndex < 0 ? 0 : carIndex % static_cast<int>(kCars.size());
  return kCars[i];
}

RobotColors robotColors(int robotIndex) {
  // Each row holds armour, trim, visor and whether the head is round, in the struct's field order.
  static const std::array<RobotColors, 6> kRobots = {{
      {{0.2f, 0.35f, 0.8f, 1.f}, {0.85f, 0.85f, 0.9f, 1.f}, {0.2f, 0.9f, 1.f, 1.f}, false},
      {{0.75f, 0.1f, 0.1f, 1.f}, {0.2f, 0.2f, 0.22f, 1.f}, {1.f, 0.8f, 0.2f, 1.f}, true},
      {{0.3f, 0.32f, 0.34f, 1.f}, {0.95f, 0.7f, 0.1f, 1.f}, {1.f, 0.3f, 0.2f, 1.f}, false},
      {{0.85f, 0.85f, 0.9f, 1.f}, {0.1f, 0.3f, 0.7f, 1.f}, {0.3f, 1.f, 0.5f, 1.f}, true},
      {{0.15f, 0.45f, 0.2f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f}, {1.f, 0.9f, 0.3f, 1.f}, false},
      {{0.45f, 0.15f, 0.6f, 1.f}, {0.95f, 0.75f, 0.2f, 1.f}, {1.f, 0.2f, 0.6f, 1.f}, true},
  }};
  int i = robotIndex < 0 ? 0 : robotIndex % static_cast<int>(kRobots.size());
  return kRobots[i];
}

}  // namespace scenes::models
