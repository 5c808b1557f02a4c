// One 0.02 s physics step of 1,000 dynamic boxes moving among and resting on 400 static
// blocks (target: under 3 ms on one core), the same once they may sleep, and rays of up to
// 100 m through the city (target: under 5 µs a ray).
#include <benchmark/benchmark.h>

#include "city.h"
#include "platform/core/random.h"

namespace {

using namespace benchcity;

// 1,000 crates spread over the streets, some falling, some sliding.
void addCrates(sp::Scene& s, bool keepAwake) {
  sp::Random rng;
  rng.seed(7);
  for (int n = 0; n < 1000; ++n) {
    int i = n % kBlocksPerSide, k = (n / kBlocksPerSide) % kBlocksPerSide;
    auto& o = s.createObject("Crate");
    float along = rng.range(-kHalfCity, kHalfCity);
    sp::Vec3 p = (n % 2) ? sp::Vec3(-kHalfCity + i * kPitch, 0.5f + (n / 400) * 1.1f, along)
                         : sp::Vec3(along, 0.5f + (n / 400) * 1.1f, -kHalfCity + k * kPitch);
    o.transform().setPosition(p);
    o.addComponent<sp::BoxCollider>(sp::Vec3(1.f));
    auto& rb = o.addComponent<sp::Rigidbody>(10.f);
    rb.setKeepAwake(keepAwake);
    float sx = rng.range(-4.f, 4.f), sz = rng.range(-4.f, 4.f);
    rb.setVelocity(n % 2 ? sp::Vec3(0, 0, sz) : sp::Vec3(sx, 0, 0));
  }
}

void BM_StepAwake(benchmark::State& state) {
  auto engine = makeEngine("sp-bench-physics");
  engine->addToBuildList("City", [](sp::Scene& s) {
    buildCity(s);
    addCrates(s, true);
  });
  engine->loadSceneNow(0);
  auto& world = sp::PhysicsWorld::of(*engine);
  auto bodies = engine->findObjectsOfType<sp::Rigidbody>();
  for (int i = 0; i < 50; ++i) world.onPhysicsStep(0.02f);
  int n = 0;
  for (auto _ : state) {
    // Keep them moving: a nudge now and then, as traffic would.
    if (++n % 25 == 0)
      for (std::size_t b = 0; b < bodies.size(); b += 10)
        bodies[b]->addForce({b % 3 ? 30.f : -30.f, 0, b % 2 ? 30.f : -30.f},
                            sp::ForceMode::Impulse);
    world.onPhysicsStep(0.02f);
  }
  state.counters["bodies"] = world.bodyCount();
  state.counters["pairs"] = world.touchingPairCount();
}
BENCHMARK(BM_StepAwake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StepMaySleep(benchmark::State& state) {
  auto engine = makeEngine("sp-bench-physics");
  engine->addToBuildList("City", [](sp::Scene& s) {
    buildCity(s);
    addCrates(s, false);
  });
  engine->loadSceneNow(0);
  auto& world = sp::PhysicsWorld::of(*engine);
  for (int i = 0; i < 600; ++i) world.onPhysicsStep(0.02f);  // 12 s to settle
  int sleeping = 0;
  for (auto* b : engine->findObjectsOfType<sp::Rigidbody>()) sleeping += b->isSleeping();
  for (auto _ : state) world.onPhysicsStep(0.02f);
  state.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_StepMaySleep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Ray100(benchmark::State& state) {
  auto engine = makeEngine("sp-bench-physics");
  engine->addToBuildList("City", [](sp::Scene& s) { buildCity(s); });
  engine->loadSceneNow(0);
  auto& world = sp::PhysicsWorld::of(*engine);
  sp::Random rng;
  rng.seed(3);
  struct Ray {
    sp::Vec3 o, d;
  };
  std::vector<Ray> rays;
  for (int i = 0; i < 4096; ++i) {
    sp::Vec3 o = crossing(1 + i % 18, 1 + (i / 18) % 18, rng.range(0.5f, 3.f));
    float a = rng.range(0.f, 6.2831853f);
    sp::Vec3 d{std::cos(a), rng.range(-0.1f, 0.05f), std::sin(a)};
    rays.push_back({o, d});
  }
  std::size_t i = 0;
  int hits = 0;
  sp::RaycastHit hit;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 4095];
    hits += world.raycast(r.o, r.d, hit, 100.f);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Ray100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
