// The shipped level: a frame with ten enemy robots hunting the player, and the navigation-mesh
// build of the shipped city. Each measured frame runs exactly one physics step (frame time
// 0.02 s). Run it pinned to one core:
//   taskset -c 0 build/release/bench/level/bench_level
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "combat/enemies/cut_mesh_on_death.h"
#include "forms/player_manager.h"
#include "level/content/city_nav_mesh_builder.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/engine.h"
#include "platform/nav/navigation.h"
#include "platform/packages/creature_ai.h"
#include "platform/ui/button.h"
#include "scenes/gameplay/enemy_templates.h"
#include "scenes/scene_list.h"
#include "shipped_level.h"

namespace {

constexpr int kHunters = 10;

struct Level : benchsupport::ShippedLevel {
  Level() : ShippedLevel("sp_bench_level") {}
};

void BM_LevelFrameTenHunters(benchmark::State& state) {
  Level level;
  sp::Engine& e = *level.engine;
  auto* lgm = LocalGameManager::instance();
  auto* pm = PlayerManager::instance();
  if (!lgm || !pm || !pm->currentPlayer) {
    state.SkipWithError("no level");
    return;
  }
  // Ten robots round the player, no more spawns, and a pool that outlasts the run.
  lgm->gameSettings.maximumEnemiesEnabledAtATime = 0;
  lgm->currentHealth = lgm->maxHealth = 1e9f;
  const sp::Vec3 at = pm->currentPlayer->position();
  auto robot = scenes::gameplay::enemyTemplate("robot");
  for (int i = 0; i < kHunters; ++i) {
    sp::Vec3 p = at + sp::Vec3(-18.f + 4.f * i, 0.f, 20.f);
    sp::Vec3 on;
    if (sp::Navigation::of(e).samplePosition(p, 8.f, on)) p = on;
    e.instantiate(robot, p, sp::math::identity(), lgm->newUI.robotAIContainer.get());
  }
  if (auto* ok = lgm->newUI.objectiveOkButton.get()) ok->onClick.invoke();
  e.runGameSeconds(3.0);
  for (auto _ : state) e.frame();
  int hunting = 0, alive = 0;
  for (auto* c : e.findObjectsOfType<sp::CreatureAI>()) {
    if (c->isDead()) continue;
    ++alive;
    hunting += c->state() == sp::CreatureState::Chase || c->state() == sp::CreatureState::Attack;
  }
  state.counters["enemies"] = alive;
  state.counters["hunting"] = hunting;
}
BENCHMARK(BM_LevelFrameTenHunters)->Unit(benchmark::kMillisecond)->Iterations(1500);

void BM_CityNavMeshBuild(benchmark::State& state) {
  Level level;
  auto& nav = sp::Navigation::of(*level.engine);
  const auto settings = CityNavMeshBuilder::citySettings();
  for (auto _ : state) {
    nav.clear();
    if (!nav.buildFromScene(settings)) state.SkipWithError("no mesh");
  }
  state.counters["polygons"] = nav.mesh() ? nav.mesh()->polygonCount() : 0;
}
BENCHMARK(BM_CityNavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
