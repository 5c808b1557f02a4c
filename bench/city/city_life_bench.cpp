// The shipped level's frame: the "Gameplay" scene on the shipped city with the level's enemies,
// its traffic, 40 civilians (and their gangsters), the street props, the pickups and the hideout,
// after the objective's OK and 10 s of play. Each measured frame runs exactly one physics step
// (frame time 0.02 s); run it pinned to one core:
//   taskset -c 0 build/release/bench/city/bench_city_life
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "city/people/civilian_ai_controller.h"
#include "city/scenery/destroyable_static_object.h"
#include "platform/core/engine.h"
#include "platform/packages/traffic.h"
#include "platform/ui/button.h"
#include "scenes/scene_list.h"
#include "shipped_level.h"

namespace {

struct Level : benchsupport::ShippedLevel {
  Level() : ShippedLevel("sp_bench_city_life") {
    // The objective's OK starts the enemy waves.
    if (sp::SceneObject* ok = engine->findObject("ObjectiveOkButton"))
      if (auto* b = ok->getComponent<sp::Button>()) b->onClick.invoke();
    engine->runGameSeconds(10.0);
  }
};

void BM_LevelFrameWithCityLife(benchmark::State& state) {
  Level level;
  sp::Engine& e = *level.engine;
  for (auto _ : state) e.frame();
  int traffic = 0;
  for (auto* s : e.findObjectsOfType<sp::TrafficSpawner>()) traffic += s->liveCars();
  state.counters["civilians"] =
      static_cast<double>(e.findObjectsOfType<CivilianAiController>().size());
  state.counters["traffic"] = traffic;
  state.counters["props"] =
      static_cast<double>(e.findObjectsOfType<DestroyableStaticObject>().size());
  state.counters["enemies"] = static_cast<double>(e.findAllWithTag("Enemy").size());
}
BENCHMARK(BM_LevelFrameWithCityLife)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
