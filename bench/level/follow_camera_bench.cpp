// The follow cameras' own work in the shipped level, a frame's worth each iteration: the robot's
// and the car's camera placed behind the player as the game places them, with the wall test
// alone (fade off: one ray and one swept sphere) and with the fade of what stands between (a ray
// through everything, the sphere round the camera, the faded renderers' bookkeeping). The
// frame's budget is 16.7 ms. Run it pinned to one core:
//   taskset -c 0 build/release/bench/level/bench_follow_camera
#include <benchmark/benchmark.h>

#include "forms/player_manager.h"
#include "level/manager/game_layers.h"
#include "level/manager/local_game_manager.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "platform/ui/button.h"
#include "shipped_level.h"

namespace {

struct Level : benchsupport::ShippedLevel {
  Level() : ShippedLevel("sp_bench_follow_camera") {}
};

// range(0): 0 the robot's camera, 1 the car's; range(1): 0 fade off, 1 fade on.
void BM_FollowCamera(benchmark::State& state) {
  Level level;
  sp::Engine& e = *level.engine;
  auto* lgm = LocalGameManager::instance();
  auto* pm = PlayerManager::instance();
  if (!lgm || !pm) {
    state.SkipWithError("no level");
    return;
  }
  if (auto* ok = lgm->newUI.objectiveOkButton.get()) ok->onClick.invoke();
  const bool car = state.range(0) == 1;
  if (car) pm->TransforPlayer();
  e.runGameSeconds(2.0);
  const std::uint32_t fade = state.range(1)
                                 ? sp::layerBit(layers::kCity) | sp::layerBit(layers::kEnemy) |
                                       sp::layerBit(layers::kScenery)
                                 : 0u;
  sp::Component* camera = nullptr;
  if (car) {
    if (auto* c = e.findObjectOfType<sp::CarCamera>()) {
      c->fade.mask = fade;
      camera = c;
    }
  } else if (auto* c = e.findObjectOfType<sp::ThirdPersonCamera>()) {
    c->fade.mask = fade;
    camera = c;
  }
  if (!camera || !camera->isActiveAndEnabled()) {
    state.SkipWithError("no active follow camera");
    return;
  }
  for (auto _ : state) camera->onPostUpdate();
  std::size_t faded = 0;
  if (auto* c = dynamic_cast<sp::CarCamera*>(camera)) faded = c->fade.faded();
  if (auto* c = dynamic_cast<sp::ThirdPersonCamera*>(camera)) faded = c->fade.faded();
  state.counters["faded"] = static_cast<double>(faded);
}
BENCHMARK(BM_FollowCamera)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"car", "fade"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
