// One level-sized scene: 50 AI cars driving way-point loops, 100 creatures (wandering, chasing
// and attacking a target on navigation agents) and 200 projectiles in flight. Each measured frame
// runs exactly one physics step (frame time 0.02 s); run it pinned to one core:
//   taskset -c 0 build/release/bench/packages/bench_packages
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"

namespace {

using sp::Vec3;

// Shared out as kCars / 10 per loop, so keep it a multiple of ten: 55 would still give 50 cars.
constexpr int kCars = 50;
constexpr int kCreatures = 100;
constexpr int kProjectiles = 200;

// Keeps kProjectiles bullets in the air: tops the count up every frame.
class ProjectileKeeper : public sp::Component {
  SP_COMPONENT(ProjectileKeeper)
 public:
  sp::TemplateRef bullet;
  // An entry tests false once its bullet is gone, which is how onUpdate learns how many to
  // replace.
  std::vector<sp::Ref<sp::SceneObject>> live;
  // The first update spawns the whole set; later ones replace only what has ended since.
  void onUpdate() override {
    std::erase_if(live, [](const sp::Ref<sp::SceneObject>& r) { return !r; });
    sp::Random& rnd = engine().random();
    while (static_cast<int>(live.size()) < kProjectiles) {
      Vec3 from(rnd.range(-400.f, 400.f), 1.5f, rnd.range(-400.f, 400.f));
      // The narrow y range keeps shots nearly level, so they travel far across the map.
      Vec3 dir = sp::math::normalize(
          Vec3(rnd.range(-1.f, 1.f), rnd.range(-0.05f, 0.1f), rnd.range(-1.f, 1.f)));
      sp::SceneObject& b = engine().instantiate(bullet, from, sp::math::lookRotation(dir));
      b.getComponent<sp::Projectile>()->launch(dir, nullptr);
      live.emplace_back(&b);
    }
  }
};

void buildLevel(sp::Scene& s) {
  sp::SceneObject& ground = s.createObject("Ground");
  const float g = 500.f;
  // Two triangles wound so that their normals point up.
  ground.addComponent<sp::MeshCollider>(
      std::vector<Vec3>{{-g, 0.f, -g}, {-g, 0.f, g}, {g, 0.f, g}, {g, 0.f, -g}},
      std::vector<int>{0, 1, 2, 0, 2, 3});
  // City blocks between the loops.
  for (int bx = -3; bx <= 3; ++bx)
    for (int bz = -3; bz <= 3; ++bz) {
      sp::SceneObject& b = s.createObject("Block");
      // Centred at half its 16-unit height, so the block stands on the ground.
      b.transform().setPosition(Vec3(bx * 120.f + 60.f, 8.f, bz * 120.f + 60.f));
      b.addComponent<sp::BoxCollider>(Vec3(40.f, 16.f, 40.f));
    }

  // Ten loops, five cars each.
  for (int l = 0; l < 10; ++l) {
    sp::SceneObject& o = s.createObject("Loop" + std::to_string(l));
    auto& loop = o.addComponent<sp::WaypointContainer>();
    // Five columns by two rows, using integer division: l = 7 is column 2, row 1, centred at (0,
    // 150).
    Vec3 c((l % 5) * 160.f - 320.f, 0.f, (l / 5) * 300.f - 150.f);
    const float h = 55.f;
    for (Vec3 p : {Vec3(-h, 0, -h), Vec3(-h, 0, h), Vec3(h, 0, h), Vec3(h, 0, -h)})
      loop.addPoint(c + p);
    for (int k = 0; k < kCars / 10; ++k) {
      sp::SceneObject& car = s.createObject("AiCar");
      int wp = k % 4;
      // For wp = 3 this asks for point 4 of a four-point loop, so it relies on point() wrapping
      // round to the first corner.
      Vec3 a = loop.point(wp), b = loop.point(wp + 1);
      // The first four cars start 0.3 along their own side; the fifth shares side 0 at 0.4. On a
      // 110-unit side that is 33 and 44, leaving 11 units between the two.
      car.transform().setPosition(sp::math::lerp(a, b, 0.3f + 0.1f * (k / 4)) +
                                  Vec3(0.f, 0.9f, 0.f));
      car.transform().setRotation(sp::math::lookRotation(b - a));
      sp::addCar(car);
      auto& ai = car.addComponent<sp::AiCarController>();
      ai.container = &loop;
      // The corner ahead of the car, matching the direction it was just turned to.
      ai.currentWaypoint = (wp + 1) % 4;
    }
  }

  sp::SceneObject& player = s.createObject("Player");
  // No creature is handed this object; the tag is all that marks it out.
  player.setTag("Player");
  player.transform().setPosition(Vec3(0.f, 0.f, 0.f));
  player.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
  sp::addRigidbody(player, 1.f, sp::BodyType::Kinematic);

  for (int i = 0; i < kCreatures; ++i) {
    sp::SceneObject& c = s.createObject("Creature");
    // A spiral of twenty radii from 8 to 122, repeated at new angles, which keeps every creature
    // inside the park's half-width of 150.
    float a = i * 0.7f, r = 8.f + (i % 20) * 6.f;
    c.transform().setPosition(Vec3(std::cos(a) * r, 0.f, std::sin(a) * r));
    c.addComponent<sp::CapsuleCollider>(0.4f, 1.8f, Vec3(0.f, 0.9f, 0.f));
    sp::addRigidbody(c, 1.f, sp::BodyType::Kinematic);
    c.addComponent<sp::NavAgent>().radius = 0.4f;
    auto& ai = c.addComponent<sp::CreatureAI>();
    ai.waitBetweenAttacks = 2.f;
    // A quarter of the creatures are cowards, so the load mixes fleeing with attacking.
    if (i % 4 == 0) ai.confidence = sp::Confidence::Coward;
  }

  auto& keeper = s.createObject("Projectiles").addComponent<ProjectileKeeper>();
  sp::ProjectileSettings settings;
  settings.speed = 60.f;
  settings.lifeTime = 4.f;
  // Set while the scene is being built, because the keeper's first update already instantiates it.
  keeper.bullet = sp::makeProjectileTemplate("Bullet", settings);
}

void BM_PackagesFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "sp-bench-packages";
  std::filesystem::create_directories(dir);
  sp::EngineConfig config;
  config.frameDt = sp::Clock::kPhysicsStep;  // one physics step per frame
  config.persistentDir = dir.string();
  config.loadSettingsFile = false;
  sp::Log::setLevel(sp::LogLevel::Warning);
  sp::Engine engine(config);
  engine.addToBuildList("BenchLevel", buildLevel);
  engine.loadSceneNow(0);
  // The creatures' park: a 300 m square around the centre with the blocks in it.
  sp::NavGeometry park;
  const float h = 150.f;
  // Wound like the ground, so the surface faces up.
  park.addTriangles(sp::Mat4(1.f), {{-h, 0.f, -h}, {-h, 0.f, h}, {h, 0.f, h}, {h, 0.f, -h}},
                    {0, 1, 2, 0, 2, 3});
  // Matches buildLevel by object name and repeats its collider size, so change both together.
  // Blocks beyond the park go in as well; their centres reach 420.
  for (sp::SceneObject* b : engine.activeScene()->allObjects())
    if (b->name() == "Block")
      park.addBox(b->transform().localToWorldMatrix(), sp::Vec3(0.f), sp::Vec3(40.f, 16.f, 40.f));
  sp::NavMeshBuildSettings nav;
  nav.cellSize = 0.5f;
  // Equal to the radius given to each creature's capsule and agent.
  nav.agentRadius = 0.4f;
  if (!sp::Navigation::of(engine).build(park, nav)) state.SkipWithError("no navigation mesh");
  // 120 steps of 0.02 s are 2.4 s of play, run after the mesh exists and before timing starts.
  engine.runFrames(120);  // settle the cars and fill the sky

  for (auto _ : state) engine.frame();

  auto& world = sp::PhysicsWorld::of(engine);
  // A snapshot after the last frame: any state other than wandering counts.
  int busy = 0;
  for (auto* c : engine.findObjectsOfType<sp::CreatureAI>())
    if (c->state() != sp::CreatureState::Wander) ++busy;
  state.counters["chasingOrFleeing"] = busy;
  // Nothing resets the odometers after settling, so the sum includes those 120 frames as well as
  // the measured ones.
  float driven = 0.f;
  for (auto* c : engine.findObjectsOfType<sp::CarController>()) driven += c->odometer();
  state.counters["carMetres"] = driven;
  state.counters["cars"] =
      static_cast<double>(engine.findObjectsOfType<sp::AiCarController>().size());
  state.counters["creatures"] =
      static_cast<double>(engine.findObjectsOfType<sp::CreatureAI>().size());
  state.counters["projectiles"] =
      static_cast<double>(engine.findObjectsOfType<sp::Projectile>().size());
  state.counters["bodies"] = world.bodyCount();
  state.counters["agents"] = sp::Navigation::of(engine).agentCount();
  // The engine is a local that outlives this line, so it is shut down by hand before its directory
  // is deleted.
  engine.shutdown();
  std::filesystem::remove_all(dir);
}
// A fixed count makes every run simulate the same 12 s, which keeps the counters comparable.
BENCHMARK(BM_PackagesFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
