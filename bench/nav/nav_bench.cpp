// The engine's navigation against Recast and Detour alone, on the same city and settings,
// inside one run: the navigation-mesh build of the 400 blocks and one update of 200 crowd
// agents walking across it (goal: at most 1.1 times the libraries' time for each). Each
// prints the median per round of both and their ratio.
#include <benchmark/benchmark.h>

#include "../common/paired.h"
#include "../physics/city.h"
#include "platform/core/random.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "raw_nav.h"

namespace {

using namespace benchcity;

std::unique_ptr<sp::Engine> cityEngine(std::vector<sp::NavAgent*>* agents = nullptr) {
  auto engine = makeEngine("sp-bench-nav");
  engine->addToBuildList("City", [agents](sp::Scene& s) {
    buildCity(s);
    if (!agents) return;
    for (int n = 0; n < 200; ++n) {
      auto& o = s.createObject("Soldier");
      o.transform().setPosition(crossing(1 + n % 18, 1 + (n / 18) % 18));
      agents->push_back(&o.addComponent<sp::NavAgent>());
    }
  });
  engine->loadSceneNow(0);
  return engine;
}

void BM_BuildCityMesh(benchmark::State& state) {
  auto engine = cityEngine();
  auto& nav = sp::Navigation::of(*engine);
  sp::NavGeometry g = nav.sceneGeometry();
  sp::NavMeshBuildSettings settings;
  int rawPolys = 0;
  benchpair::run(
      state, [&] { benchmark::DoNotOptimize(nav.build(g, settings)); },
      [&] {
        benchnav::RawMesh raw;
        rawPolys = raw.build(g, settings);
      },
      1.1, 1e3);
  state.counters["polygons"] = nav.mesh() ? nav.mesh()->polygonCount() : 0;
  state.counters["rawPolygons"] = rawPolys;
}
BENCHMARK(BM_BuildCityMesh)->Unit(benchmark::kMillisecond)->MinTime(6.0);

void BM_Crowd200(benchmark::State& state) {
  std::vector<sp::NavAgent*> agents;
  auto engine = cityEngine(&agents);
  auto& nav = sp::Navigation::of(*engine);
  if (!nav.buildFromScene()) state.SkipWithError("no mesh");
  benchnav::RawMesh mesh;
  mesh.build(nav.sceneGeometry(), {});
  benchnav::RawCrowd raw(mesh);
  for (auto* a : agents) raw.add(a->object().transform().position(), *a);
  // The same destinations for both: rounds of 200, a new round every 600 updates.
  sp::Random rng;
  rng.seed(5);
  std::vector<sp::Vec3> dests;
  for (int i = 0; i < 200 * 8; ++i) dests.push_back(crossing(rng.range(1, 18), rng.range(1, 18)));
  auto dest = [&](int round, std::size_t i) { return dests[(round % 8) * 200 + i]; };
  for (std::size_t i = 0; i < agents.size(); ++i) {
    agents[i]->setDestination(dest(0, i));
    raw.setDestination(static_cast<int>(i), dest(0, i));
  }
  for (int i = 0; i < 30; ++i) {
    nav.updateAgents(1.f / 60.f);
    raw.update(1.f / 60.f);
  }
  int na = 0, nb = 0;  // each side counts its own updates (the order flips)
  benchpair::run(
      state,
      [&] {
        if (++na % 600 == 0)
          for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->setDestination(dest(na / 600, i));
        nav.updateAgents(1.f / 60.f);
      },
      [&] {
        if (++nb % 600 == 0)
          for (std::size_t i = 0; i < agents.size(); ++i)
            raw.setDestination(static_cast<int>(i), dest(nb / 600, i));
        raw.update(1.f / 60.f);
      },
      1.1, 1e3);
  state.counters["agents"] = nav.agentCount();
}
BENCHMARK(BM_Crowd200)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
