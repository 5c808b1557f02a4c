// Cost of the widget layer's per-frame work: the tween pass, the hit test and the draw list,
// at sizes a busy menu reaches (a garage with a few hundred widgets, hundreds of tweens).
#include <benchmark/benchmark.h>

#include "platform/tween/tweens.h"
#include "platform/ui/ui.h"

namespace {

struct World {
  sp::Engine engine{[] {
    sp::EngineConfig c;
    c.loadSettingsFile = false;
    return c;
  }()};
  sp::Canvas* canvas = nullptr;

  explicit World(int widgets) {
    sp::Log::setLevel(sp::LogLevel::Warning);
    sp::Log::setEchoToStderr(false);
    engine.addToBuildList("Bench", [](sp::Scene&) {});
    engine.loadSceneNow(0);
    canvas = &engine.createObject("Canvas").addComponent<sp::Canvas>();
    for (int i = 0; i < widgets; ++i) {
      sp::SceneObject& o = canvas->object().createChild("W" + std::to_string(i));
      // Widgets fill a grid of 20 columns: i = 45 gives column 5 and row 2, so position (320, 72).
      o.addComponent<sp::UiRect>(60.f, 40.f)
          .setCanvasPosition(
              {static_cast<float>(i % 20) * 64.f, static_cast<float>(i / 20) * 36.f});
      o.addComponent<sp::Image>();
      // Indices 0, 4, 8 and so on get a button, so a world of 100 widgets has 25.
      if (i % 4 == 0) o.addComponent<sp::Button>();
    }
  }
};

void TweenPass(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  // The huge duration and the endless looping keep each tween running through the whole
  // measurement, so later frames have as many to update as the first.
  for (const auto& ch : w.canvas->object().children())
    sp::tween::scaleTo(ch->transform(), 2.f, 1e6f).setLoops(-1, sp::LoopType::Yoyo);
  for (auto _ : state) w.engine.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenPass)->Arg(100)->Arg(1000);

void HitTest(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  sp::UiSystem& ui = sp::UiSystem::of(w.engine);
  float x = 0.f;
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a call whose result is not used.
    benchmark::DoNotOptimize(ui.hitTest({x, 300.f}));
    // The tested point moves 7 units a time along one line, up to 1204, then starts again at 0, so
    // hits and misses at different columns are averaged.
    x = x > 1200.f ? 0.f : x + 7.f;
  }
}
BENCHMARK(HitTest)->Arg(100)->Arg(500);

void DrawList(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  sp::UiSystem& ui = sp::UiSystem::of(w.engine);
  for (auto _ : state) benchmark::DoNotOptimize(ui.drawList());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DrawList)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
