/*
 * Fills a scene with a grid of box buildings, a sun, a camera, police cars and, depending on the
 * build switches, a HUD with a minimap. buildCity is the entry point and its order matters: street
 * loops exist before the cars that follow them, and the cars before the HUD, whose minimap looks
 * one up. A car is either scripted, moved by CruiseCar along a circle, or driven by an AI
 * controller along a square loop of waypoints; a null loop pointer selects the first kind.
 */
#include "city_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"
#if SP_RENDER_WIDGETS
#include "platform/ui/ui.h"
#endif
#if SP_RENDER_MINIMAP
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
// Without this macro the preprocessor reads SP_CITY_DRIVEN as 0, the loop pointers stay null and
// every car is scripted, even if drivenCars is true.
#define SP_CITY_DRIVEN 1
#endif

namespace benchscene {

namespace {

using namespace sp;

constexpr float kBlockPitch = 14.f;  // block plus road
constexpr int kGrid = 20;            // 20 × 20 blocks

MaterialPtr mat(Vec4 c, Vec4 emission = Vec4(0.f)) {
  auto m = std::make_shared<Material>("m", c);
  if (emission != Vec4(0.f)) {
    m->emissionEnabled = true;
    m->emissionColor = emission;
  }
  return m;
}

SceneObject& part(SceneObject& parent, const char* name, PrimitiveMesh mesh, Vec3 pos, Vec3 size,
                  MaterialPtr m, Vec3 euler = Vec3(0.f)) {
  SceneObject& o = parent.createChild(name);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalScale(size);
  o.transform().setLocalEulerAngles(euler);
  o.addComponent<MeshRenderer>(mesh, std::move(m));
  return o;
}

// Drives round a loop of streets at a steady speed, flashing its light bar.
class CruiseCar : public Component {
  SP_COMPONENT(CruiseCar)
 public:
  float radius = 40.f;
  float speed = 12.f;
  float phase = 0.f;
  Vec3 centre{0.f};
  Ref<Light> red{"red"};
  Ref<Light> blue{"blue"};
  void onUpdate() override {
    // Distance over radius gives the angle in radians: at speed 12 and radius 40 the car turns 0.3
    // rad per second. The radius must not be zero.
    phase += speed / radius * sp::time().deltaTime();
    Vec3 p = centre + Vec3(std::cos(phase) * radius, 0.f, std::sin(phase) * radius);
    // The derivative of the position by phase, so the car faces the way it moves: at phase 0 it
    // sits on +x and looks along +z.
    Vec3 tangent(-std::sin(phase), 0.f, std::cos(phase));
    object().transform().setPosition(p);
    object().transform().setRotation(math::lookRotation(tangent));
    // Red and blue swap about every quarter second (4 units per second, 1 unit each). Adding phase
    // keeps the cars from flashing in step.
    bool on = std::fmod(sp::time().time() * 4.0 + phase, 2.0) < 1.0;
    if (red) red->intensity = on ? 2.f : 0.f;
    if (blue) blue->intensity = on ? 0.f : 2.f;
  }
};

#if SP_CITY_DRIVEN
// A street loop round the centre: the roads run between blocks, on multiples of the pitch.
WaypointContainer& ring(Scene& scene, int k) {
  SceneObject& o = scene.createObject("Ring" + std::to_string(k));
  auto& r = o.addComponent<WaypointContainer>();
  float h = kBlockPitch * k;
  for (int side = 0; side < 4; ++side)
    for (int step = 0; step < 4; ++step) {
      // t stops one step short of +h, since that corner is the first point of the next side. For k
      // = 1, h is 14 and t takes -14, -7, 0 and 7; the whole loop has 16 distinct points.
      float t = -h + 2.f * h * step / 4.f;
      Vec3 p = side == 0   ? Vec3(-h, 0, t)
               : side == 1 ? Vec3(t, 0, h)
               : side == 2 ? Vec3(h, 0, -t)
                           : Vec3(-t, 0, -h);
      r.addPoint(p);
    }
  return r;
}
#endif

// driveOn: the street loop the car's AI driver follows; none: a scripted car.
void addCar(Scene& scene, int i, void* driveOn) {
  bool driven = driveOn != nullptr;
  // Static, so all cars share one set of materials, kept for later scenes too.
  static MaterialPtr body = mat({0.1f, 0.12f, 0.2f, 1.f});
  static MaterialPtr white = mat({0.9f, 0.9f, 0.92f, 1.f});
  static MaterialPtr tyre = mat({0.05f, 0.05f, 0.05f, 1.f});
  static MaterialPtr glass = mat({0.3f, 0.45f, 0.6f, 1.f});
  static MaterialPtr redLamp = mat({1.f, 0.f, 0.f, 1.f}, {1.f, 0.1f, 0.1f, 1.f});
  static MaterialPtr blueLamp = mat({0.f, 0.2f, 1.f, 1.f}, {0.1f, 0.3f, 1.f, 1.f});
  SceneObject& car = scene.createObject("PoliceCar");
#if SP_CITY_DRIVEN
  if (driven) {
    WaypointContainer& r = *static_cast<WaypointContainer*>(driveOn);
    // Cars on one loop have numbers five apart, so i / 5 counts them along it: car 20 starts at
    // point 4, heading for point 5. The first 16 cars of a loop get different points.
    int start = (i / 5) % r.count();
    car.transform().setPosition(r.point(start) + Vec3(0.f, 0.9f, 0.f));
    car.transform().setRotation(math::lookRotation(r.point(start + 1) - r.point(start)));
    // The overload that takes only the object, not a recursive call.
    addCar(car);
    auto& ai = car.addComponent<AiCarController>();
    ai.container = &r;
    ai.currentWaypoint = (start + 1) % r.count();
    ai.cruiseSpeed = 10.f;
    ai.cornerSpeed = 6.f;
  }
#endif
  part(car, "Body", PrimitiveMesh::Box, {0, 0.55f, 0}, {1.9f, 0.6f, 4.2f}, body);
  part(car, "Doors", PrimitiveMesh::Box, {0, 0.6f, 0}, {1.92f, 0.3f, 2.f}, white);
  part(car, "Cabin", PrimitiveMesh::Box, {0, 1.1f, -0.2f}, {1.6f, 0.55f, 2.1f}, glass);
  for (int w = 0; w < 4; ++w)
    part(car, "Wheel", PrimitiveMesh::Cylinder,
         {w % 2 ? 0.95f : -0.95f, 0.35f, w < 2 ? 1.35f : -1.35f}, {0.7f, 0.12f, 0.7f}, tyre,
         {0, 0, 90});
  part(car, "LightRed", PrimitiveMesh::Box, {-0.35f, 1.45f, -0.2f}, {0.6f, 0.15f, 0.3f}, redLamp);
  part(car, "LightBlue", PrimitiveMesh::Box, {0.35f, 1.45f, -0.2f}, {0.6f, 0.15f, 0.3f}, blueLamp);
  CruiseCar* cruiseCar = driven ? nullptr : &car.addComponent<CruiseCar>();
  // Takes the settings below when the car is driven and has no CruiseCar, then is thrown away, so
  // the code that follows needs no branches.
  CruiseCar scratch;
  CruiseCar& cruise = cruiseCar ? *cruiseCar : scratch;
#if SP_RENDER_MINIMAP
  car.addComponent<MinimapMarker>().color =
      i == 0 ? Vec4(0.3f, 0.8f, 1.f, 1.f) : Vec4(1, 0.2f, 0.2f, 1);
#endif
  // A few cars light the street; every light bar glows.
  if (i % 5 == 0) {
    SceneObject& r = car.createChild("RedLight");
    r.transform().setLocalPosition({-0.4f, 1.8f, 0});
    cruise.red = &r.addComponent<Light>(LightType::Point, Vec4(1, 0.1f, 0.1f, 1), 2.f, 9.f);
    SceneObject& b = car.createChild("BlueLight");
    b.transform().setLocalPosition({0.4f, 1.8f, 0});
    cruise.blue = &b.addComponent<Light>(LightType::Point, Vec4(0.1f, 0.3f, 1, 1), 2.f, 9.f);
  }
  int ring = i % 5;
  // Radii are whole multiples of the pitch, from 28 for ring 0 to 84 for ring 4. Cars with point
  // lights have i % 5 == 0, so scripted ones all run on the innermost circle.
  cruise.radius = kBlockPitch * (1.5f + ring * 1.f) + 0.5f * kBlockPitch;
  cruise.phase = static_cast<float>(i) * 0.77f;
  cruise.speed = 10.f + (i % 7);
}

#if SP_RENDER_WIDGETS
void addHud(Scene& scene) {
  SceneObject& root = scene.createObject("HUD");
  root.addComponent<Canvas>();
  auto label = [&](const char* name, Vec2 pos, float w, const char* text, int size) {
    SceneObject& o = root.createChild(name);
    o.addComponent<UiRect>(w, 40.f);
    o.getComponent<UiRect>()->setCanvasPosition(pos);
    auto& t = o.addComponent<Text>(text);
    t.fontSize = size;
    return &t;
  };
  auto box = [&](const char* name, Vec2 pos, Vec2 size, Vec4 c) {
    SceneObject& o = root.createChild(name);
    o.addComponent<UiRect>(size.x, size.y);
    o.getComponent<UiRect>()->setCanvasPosition(pos);
    auto& img = o.addComponent<Image>();
    img.color = c;
    return &img;
  };
  box("HealthBack", {200, 680}, {300, 24}, {0, 0, 0, 0.5f});
  Image* health = box("Health", {200, 680}, {296, 20}, {0.2f, 0.9f, 0.3f, 1});
  health->type = ImageType::Filled;
  health->setFillAmount(0.7f);
  label("Score", {1100, 680}, 300, "<b>SCORE</b> <color=yellow>12500</color>", 28);
  label("Time", {640, 680}, 200, "02:45", 30);
  label("Coins", {1100, 630}, 300, "<color=#ffd700>x 340</color>", 24);
  for (int b = 0; b < 5; ++b) {
    // Three buttons to a row: b = 4 lands in column 1, row 1, at (1090, 170).
    box("Button", {1000.f + (b % 3) * 90.f, 80.f + (b / 3) * 90.f}, {80, 80}, {1, 1, 1, 0.35f});
    label("ButtonLabel", {1000.f + (b % 3) * 90.f, 80.f + (b / 3) * 90.f}, 80, "FIRE", 18);
  }
  box("StickBase", {150, 150}, {200, 200}, {1, 1, 1, 0.2f});
#if SP_RENDER_MINIMAP
  SceneObject& map = root.createChild("Minimap");
  map.addComponent<UiRect>(200.f, 200.f).setCanvasPosition({1150, 470});
  auto& mm = map.addComponent<Minimap>();
  mm.viewRadius = 150.f;
  mm.mapSize = 200.f;
  // The first match is enough, but it must already be in the scene, so the HUD is built after the
  // cars.
  for (const auto& r : scene.roots())
    if (r->name() == "PoliceCar") {
      mm.setFollowTarget(&r->transform());
      break;
    }
#endif
}
#endif

}  // namespace

void buildCity(Scene& scene, bool drivenCars) {
  SceneObject& sun = scene.createObject("Sun");
  sun.transform().setEulerAngles({50.f, -30.f, 0.f});
  sun.addComponent<Light>(LightType::Directional, Vec4(1.f, 0.96f, 0.88f, 1.f), 1.f);

  SceneObject& cam = scene.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0.f, 45.f, -120.f});
  cam.transform().setRotation(math::lookRotation(Vec3(0.f, -0.35f, 1.f)));
  auto& c = cam.addComponent<Camera>();
  c.farClipPlane = 600.f;

  static MaterialPtr asphalt = mat({0.22f, 0.22f, 0.24f, 1.f});
  float extent = kGrid * kBlockPitch;
  SceneObject& ground = scene.createObject("Ground");
  ground.transform().setLocalScale({extent + 40.f, 1.f, extent + 40.f});
  ground.addComponent<MeshRenderer>(PrimitiveMesh::Plane, asphalt);

  MaterialPtr facades[] = {mat({0.75f, 0.72f, 0.66f, 1.f}), mat({0.55f, 0.6f, 0.68f, 1.f}),
                           mat({0.68f, 0.5f, 0.42f, 1.f}), mat({0.82f, 0.82f, 0.8f, 1.f})};
  for (int i = 0; i < kBlocks; ++i) {
    int gx = i % kGrid, gz = i / kGrid;
    // Heights run from 6 to 30 in steps of 3 with no random source, so the city is the same on
    // each run: gx = 1, gz = 2 gives 33 % 9 = 6 and a height of 24.
    float h = 6.f + static_cast<float>((gx * 7 + gz * 13) % 9) * 3.f;
    SceneObject& b = scene.createObject("Block");
    // The half offset centres the grid on the origin (block centres from -133 to 133) and puts the
    // roads on multiples of the pitch, where ring places its points. Half the height lifts the
    // base to y = 0.
    b.transform().setPosition(
        {(gx - kGrid / 2 + 0.5f) * kBlockPitch, h * 0.5f, (gz - kGrid / 2 + 0.5f) * kBlockPitch});
    b.transform().setLocalScale({kBlockPitch - 5.f, h, kBlockPitch - 5.f});
    // A step of 1 in gx or in gz changes the remainder, so blocks side by side never share a
    // facade.
    b.addComponent<MeshRenderer>(PrimitiveMesh::Box, facades[(gx + gz * 3) % 4]);
#if SP_CITY_DRIVEN
    if (drivenCars) b.addComponent<BoxCollider>(Vec3(1.f));
#endif
  }
#if SP_CITY_DRIVEN
  if (drivenCars) {
    // Wheel rays want a mesh ground, not one huge box.
    float g = extent * 0.5f + 20.f;
    ground.addComponent<MeshCollider>(
        std::vector<Vec3>{{-g, 0, -g}, {-g, 0, g}, {g, 0, g}, {g, 0, -g}},
        std::vector<int>{0, 1, 2, 0, 2, 3});
  }
#endif
  // Untyped because WaypointContainer is used only in builds with driven cars; an entry left null
  // means scripted cars.
  std::vector<void*> rings(5, nullptr);
#if SP_CITY_DRIVEN
  if (drivenCars)
    for (int k = 0; k < 5; ++k) rings[k] = &ring(scene, k + 1);
#endif
  for (int i = 0; i < kCars; ++i) addCar(scene, i, rings[i % 5]);
#if SP_RENDER_WIDGETS
  addHud(scene);
#endif
}

}  // namespace benchscene
