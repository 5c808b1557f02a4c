// The windowed frame (game update + draw + present) of 400 blocks, 50 cars and the HUD at
// 1280×720, through the same loop and timing report as `steel-patrol --timing`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "app/windowed.h"
#include "city_scene.h"
#include "platform/core/engine.h"
#include "platform/render/window.h"

namespace {

void BM_CityFrame(benchmark::State& state) {
  if (!app::canOpenWindow()) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    sp::EngineConfig config;
    config.headless = false;
    sp::Engine engine(config);
    bool driven = state.range(1) != 0;
    engine.addToBuildList("City", [driven](sp::Scene& s) { benchscene::buildCity(s, driven); });
    engine.loadSceneNow("City");
    app::Options o;
    o.timing = true;
    o.frames = static_cast<long>(state.range(0));
    // A look at what was measured: SP_BENCH_SCREENSHOT=file.png saves the last frame.
    if (const char* shot = std::getenv("SP_BENCH_SCREENSHOT")) o.screenshot = shot;
    app::TimingReport r;
    int status = app::runWindowed(engine, o, &r);
    engine.shutdown();
    if (status != 0) {
      state.SkipWithError("the window did not open");
      return;
    }
    state.SetIterationTime(r.seconds);
    state.counters["fps"] = r.fps;
    state.counters["frame_ms"] = r.frameMs;
    state.counters["update_ms"] = r.updateMs;
    state.counters["draw_ms"] = r.drawMs;
    state.counters["worst_ms"] = r.worstFrameMs;
  }
}
// Args: frames, and whether the cars are driven by the car controller on physics bodies.
BENCHMARK(BM_CityFrame)
    ->Args({600, 0})
    ->Args({600, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
