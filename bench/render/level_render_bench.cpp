// The renderer against its floor on the shipped level, in a window: the "Gameplay" scene as
// the game builds it for career level 1 and level 5 (the heaviest), its own camera three
// seconds in, drawn at 1280×720 by the scene renderer (gather, cull, sort, shade; the 3D view
// at full resolution) and by the floor: the same triangles the renderer drew, in world space
// in one buffer, a one-line shader, one draw call, no sorting and no state changes. Both end
// each frame waiting for the rasteriser; rounds alternate the two and are timed on the wall
// clock (llvmpipe's threads do the pixel work). Run it under Xvfb, with LP_NUM_THREADS set:
//   LP_NUM_THREADS=2 taskset -c 12,13 xvfb-run -a -s "-screen 0 1280x720x24" \
//     build/release/bench/render/bench_render_level
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/windowed.h"
#include "career/global_game_manager.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "platform/core/engine.h"
#include "platform/packages/character.h"
#include "platform/render/floor_renderer.h"
#include "platform/render/gather.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/window.h"
#include "scenes/scene_list.h"
#include "shipped_level.h"

namespace {

constexpr int kFramesPerRound = 10;

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The shipped level with career level `index` selected before "Gameplay" loads.
struct Level : benchsupport::ShippedLevel {
  explicit Level(int index)
      : ShippedLevel("sp_bench_render_level", [index] {
          if (auto* root = GlobalGameManager::Instance()) {
            root->SetSelectedMode(0);
            root->SetCurrentLevel(index);
          }
        }) {}
};

// A 1280x720 window without vsync and our renderer in it; false (the run skipped, saying why)
// without a display or when either does not start.
bool openWindow(benchmark::State& state, sp::render::Window& window,
                sp::render::SceneRenderer& ours) {
  if (!app::canOpenWindow()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return false;
  }
  sp::render::WindowConfig c;
  c.width = 1280;
  c.height = 720;
  c.vsync = false;
  std::string error;
  if (!window.open(c, error) || !ours.init(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_LevelRenderAgainstFloor(benchmark::State& state) {
  sp::render::Window window;
  sp::render::SceneRenderer ours;
  if (!openWindow(state, window, ours)) return;
  sp::render::FloorRenderer floor;
  std::string error;
  if (!floor.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Level level(static_cast<int>(state.range(0)));
  sp::Engine& e = *level.engine;
  // range(1) 0: the follow camera without its fade (what stands between is drawn solid).
  if (state.range(1) == 0)
    if (auto* c = e.findObjectOfType<sp::ThirdPersonCamera>()) c->fade.mask = 0;
  e.runGameSeconds(2.0);
  std::size_t faded = 0;
  if (auto* c = e.findObjectOfType<sp::ThirdPersonCamera>()) faded = c->fade.faded();
  const int w = window.width(), h = window.height();
  sp::render::SceneView view;
  sp::render::gatherSceneView(e, view);
  ours.draw(view, w, h, 1.f);
  window.finish();
  std::vector<sp::Vec3> triangles;
  ours.drawnTriangles(triangles);
  floor.setTriangles(triangles);
  const sp::Mat4 viewProj = sp::render::projectionMatrix(view.camera, float(w) / float(h)) *
                            sp::render::viewMatrix(view.camera);
  floor.draw(viewProj, w, h);
  window.finish();

  std::vector<double> oursMs, floorMs, ratios;
  for (auto _ : state) {
    double t0 = now();
    for (int i = 0; i < kFramesPerRound; ++i) {
      sp::render::gatherSceneView(e, view);
      ours.draw(view, w, h, 1.f);
      window.finish();
    }
    double t1 = now();
    for (int i = 0; i < kFramesPerRound; ++i) {
      floor.draw(viewProj, w, h);
      window.finish();
    }
    double t2 = now();
    window.swap();
    double a = (t1 - t0) * 1000.0 / kFramesPerRound, b = (t2 - t1) * 1000.0 / kFramesPerRound;
    oursMs.push_back(a);
    floorMs.push_back(b);
    ratios.push_back(a / b);
    state.SetIterationTime(t2 - t0);
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0.0;
  state.counters["ours_ms"] = median(oursMs);
  state.counters["floor_ms"] = median(floorMs);
  state.counters["ratio"] = median(ratios);
  state.counters["goal"] = 1.3;
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
  state.counters["items"] = ours.stats().items;
  state.counters["drawn"] = ours.stats().drawn;
  state.counters["draw_calls"] = ours.stats().drawCalls;
  state.counters["faded"] = static_cast<double>(faded);
}
// Args: the career level's index (0 is level 1, 4 is level 5); the follow camera's fade off
// (0) or on (1, as the game plays).
BENCHMARK(BM_LevelRenderAgainstFloor)
    ->ArgsProduct({{0, 4}, {0, 1}})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same level in a fight, every effect of the game's feedback on: the player's guns held
// (muzzle flashes, tracers, hit sparks), enemies hurt (health bars) and dying (explosions with
// debris and smoke), blob shadows under every mover, the pickups' glows. The scene runs one
// frame between draws (not timed), so the effects come and go as in play; ours only, each frame
// waiting for the rasteriser, medians on the wall clock.
void BM_LevelRenderFight(benchmark::State& state) {
  sp::render::Window window;
  sp::render::SceneRenderer ours;
  if (!openWindow(state, window, ours)) return;
  Level level(static_cast<int>(state.range(0)));
  sp::Engine& e = *level.engine;
  auto holdFire = [&e] {
    for (auto* w : e.findObjectsOfType<CustomWeaponController>())
      if (w->object().activeInHierarchy()) w->LaunchBullets(true);
  };
  holdFire();
  e.runGameSeconds(0.5);
  const int w = window.width(), h = window.height();
  sp::render::SceneView view;
  std::vector<double> frameMs;
  double items = 0.0;
  for (auto _ : state) {
    double spent = 0.0;
    for (int i = 0; i < kFramesPerRound; ++i) {
      holdFire();
      e.runFrames(1);
      double t0 = now();
      sp::render::gatherSceneView(e, view);
      ours.draw(view, w, h, 1.f);
      window.finish();
      double t1 = now();
      spent += t1 - t0;
      frameMs.push_back((t1 - t0) * 1000.0);
      items += ours.stats().items;
    }
    window.swap();
    state.SetIterationTime(spent);
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0.0;
  state.counters["ours_ms"] = median(frameMs);
  state.counters["fps"] = 1000.0 / std::max(1e-6, median(frameMs));
  state.counters["goal_fps"] = 60.0;
  state.counters["items"] = items / std::max<std::size_t>(1, frameMs.size());
}
BENCHMARK(BM_LevelRenderFight)
    ->Arg(0)
    ->Arg(4)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
