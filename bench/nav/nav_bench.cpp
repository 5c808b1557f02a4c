// The navigation-mesh build of the benchmark city (target: under 1 s on one core) and one
// update of 200 crowd agents walking across it (target: under 2 ms).
#include <benchmark/benchmark.h>

#include "../physics/city.h"
#include "platform/core/random.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"

namespace {

using namespace benchcity;

void BM_BuildCityMesh(benchmark::State& state) {
  auto engine = makeEngine("sp-bench-nav");
  engine->addToBuildList("City", [](sp::Scene& s) { buildCity(s); });
  engine->loadSceneNow(0);
  auto& nav = sp::Navigation::of(*engine);
  sp::NavGeometry g = nav.sceneGeometry();
  for (auto _ : state) {
    bool ok = nav.build(g);
    benchmark::DoNotOptimize(ok);
  }
  state.counters["polygons"] = nav.mesh() ? nav.mesh()->polygonCount() : 0;
}
BENCHMARK(BM_BuildCityMesh)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Crowd200(benchmark::State& state) {
  auto engine = makeEngine("sp-bench-nav");
  std::vector<sp::NavAgent*> agents;
  engine->addToBuildList("City", [&](sp::Scene& s) {
    buildCity(s);
    for (int n = 0; n < 200; ++n) {
      auto& o = s.createObject("Soldier");
      o.transform().setPosition(crossing(1 + n % 18, 1 + (n / 18) % 18));
      agents.push_back(&o.addComponent<sp::NavAgent>());
    }
  });
  engine->loadSceneNow(0);
  auto& nav = sp::Navigation::of(*engine);
  if (!nav.buildFromScene()) state.SkipWithError("no mesh");
  sp::Random rng;
  rng.seed(5);
  auto retarget = [&] {
    for (auto* a : agents) a->setDestination(crossing(rng.range(1, 18), rng.range(1, 18)));
  };
  retarget();
  for (int i = 0; i < 30; ++i) nav.updateAgents(1.f / 60.f);
  int n = 0;
  for (auto _ : state) {
    if (++n % 600 == 0) retarget();
    nav.updateAgents(1.f / 60.f);
  }
  state.counters["agents"] = nav.agentCount();
}
BENCHMARK(BM_Crowd200)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
