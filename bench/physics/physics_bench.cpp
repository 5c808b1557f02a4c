// The engine's physics world against Bullet alone, on the same city, inside one run: one
// 0.02 s step of 1,000 awake boxes moving among and resting on 400 blocks (goal: at most 1.1
// times Bullet's), the same once all are asleep (goal 1.5), and rays of up to 100 m through
// the city (goal 1.1). Each prints the median per round of both and their ratio.
#include <benchmark/benchmark.h>

#include "../common/paired.h"
#include "city.h"
#include "platform/core/random.h"
#include "raw_city.h"

namespace {

using namespace benchcity;

// 1,000 crates spread over the streets, some falling, some sliding.
std::vector<CrateStart> crateStarts() {
  sp::Random rng;
  rng.seed(7);
  std::vector<CrateStart> out;
  for (int n = 0; n < 1000; ++n) {
    int i = n % kBlocksPerSide, k = (n / kBlocksPerSide) % kBlocksPerSide;
    float along = rng.range(-kHalfCity, kHalfCity);
    sp::Vec3 p = (n % 2) ? sp::Vec3(-kHalfCity + i * kPitch, 0.5f + (n / 400) * 1.1f, along)
                         : sp::Vec3(along, 0.5f + (n / 400) * 1.1f, -kHalfCity + k * kPitch);
    float sx = rng.range(-4.f, 4.f), sz = rng.range(-4.f, 4.f);
    out.push_back({p, n % 2 ? sp::Vec3(0, 0, sz) : sp::Vec3(sx, 0, 0)});
  }
  return out;
}

void addCrates(sp::Scene& s, const std::vector<CrateStart>& crates, bool keepAwake) {
  for (const CrateStart& c : crates) {
    auto& o = s.createObject("Crate");
    o.transform().setPosition(c.position);
    o.addComponent<sp::BoxCollider>(sp::Vec3(1.f));
    auto& rb = o.addComponent<sp::Rigidbody>(10.f);
    rb.setKeepAwake(keepAwake);
    rb.setVelocity(c.velocity);
  }
}

// Both worlds with the same crates, settled for `warmSteps`.
struct Pair {
  std::unique_ptr<sp::Engine> engine;
  sp::PhysicsWorld* world = nullptr;
  std::vector<sp::Rigidbody*> bodies;
  RawCity raw;

  Pair(bool crates, bool keepAwake, int warmSteps) {
    engine = makeEngine("sp-bench-physics");
    auto starts = crates ? crateStarts() : std::vector<CrateStart>{};
    engine->addToBuildList("City", [&](sp::Scene& s) {
      buildCity(s);
      addCrates(s, starts, keepAwake);
    });
    engine->loadSceneNow(0);
    world = &sp::PhysicsWorld::of(*engine);
    bodies = engine->findObjectsOfType<sp::Rigidbody>();
    raw.addCrates(starts, keepAwake);
    for (int i = 0; i < warmSteps; ++i) {
      world->onPhysicsStep(0.02f);
      raw.step();
    }
  }
};

void BM_StepAwake(benchmark::State& state) {
  Pair p(true, true, 50);
  int na = 0, nb = 0;  // each side counts its own steps (the order flips)
  auto ours = [&] {
    // Keep them moving: a nudge now and then, as traffic would.
    if (na++ % 25 == 0)
      for (std::size_t b = 0; b < p.bodies.size(); b += 10)
        p.bodies[b]->addForce({b % 3 ? 30.f : -30.f, 0, b % 2 ? 30.f : -30.f},
                              sp::ForceMode::Impulse);
    p.world->onPhysicsStep(0.02f);
  };
  auto raw = [&] {
    if (nb++ % 25 == 0)
      for (std::size_t b = 0; b < p.raw.crates().size(); b += 10) {
        p.raw.crates()[b]->applyCentralImpulse(
            btVector3(b % 3 ? 30.f : -30.f, 0, b % 2 ? 30.f : -30.f));
        p.raw.crates()[b]->activate();
      }
    p.raw.step();
  };
  benchpair::run(state, ours, raw, 1.1, 1e3);
  state.counters["bodies"] = p.world->bodyCount();
}
BENCHMARK(BM_StepAwake)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StepAsleep(benchmark::State& state) {
  Pair p(true, false, 600);  // 12 s to settle
  int sleeping = 0;
  for (auto* b : p.bodies) sleeping += b->isSleeping();
  benchpair::run(
      state, [&] { p.world->onPhysicsStep(0.02f); }, [&] { p.raw.step(); }, 1.5, 1e3);
  state.counters["sleeping"] = sleeping;
  state.counters["rawSleeping"] = p.raw.sleeping();
}
BENCHMARK(BM_StepAsleep)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Ray100(benchmark::State& state) {
  Pair p(false, false, 1);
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
    rays.push_back({o, glm::normalize(d)});
  }
  // One round is 256 rays, so the clock's own cost stays out of the figure.
  constexpr int kRound = 256;
  std::size_t i = 0, j = 0;
  int hits = 0, rawHits = 0;
  sp::RaycastHit hit;
  auto ours = [&] {
    for (int k = 0; k < kRound; ++k) {
      const Ray& r = rays[i++ & 4095];
      hits += p.world->raycast(r.o, r.d, hit, 100.f);
      benchmark::DoNotOptimize(hit);
    }
  };
  auto raw = [&] {
    for (int k = 0; k < kRound; ++k) {
      const Ray& r = rays[j++ & 4095];
      btVector3 from(r.o.x, r.o.y, r.o.z);
      btVector3 to = from + btVector3(r.d.x, r.d.y, r.d.z) * 100.f;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      p.raw.world().rayTest(from, to, cb);
      rawHits += cb.hasHit();
      benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
  };
  benchpair::run(state, ours, raw, 1.1, 1e6 / kRound);
  state.counters["hitRate"] = static_cast<double>(hits) / std::max<std::size_t>(i, 1);
  state.counters["rawHitRate"] = static_cast<double>(rawHits) / std::max<std::size_t>(j, 1);
}
BENCHMARK(BM_Ray100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
