// One frame of 10,000 per-frame components:
//  - BM_Frame: with 1,000 delayed calls pending far ahead and 1,000 routines waiting a
//    quarter of a second (they resume together every fifteenth frame);
//  - BM_FrameBusy: with 1,000 delayed calls firing and 1,000 routines resuming every frame
//    (goal: at most 1 ms), against the bare frame and the same with 2,000 of each, frames of
//    the three loads taken in turn inside one run. `excessRatio` is the cost above the bare
//    frame at 2,000 over that at 1,000 (goal: at most 2.2, i.e. linear).
// Frame times are microseconds of this thread's CPU time: mean, median, 99th percentile and
// worst.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../common/frame_stats.h"
#include "../common/paired.h"
#include "platform/core/engine.h"

namespace {

class Spinner : public sp::Component {
  SP_COMPONENT(Spinner)
 public:
  float angle = 0.f;
  void onUpdate() override { angle += 90.f * engine().time().deltaTime(); }
  void Tick() { angle += 0.5f; }
  sp::Routine loop(double every) {
    for (;;) {
      if (every > 0)
        co_await sp::wait(every);
      else
        co_await sp::nextFrame();
      angle += 1.f;
    }
  }
};

struct Bench {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "sp-bench-frame";
  std::unique_ptr<sp::Engine> engine;
  std::vector<Spinner*> spinners;

  Bench() {
    sp::Log::setEchoToStderr(false);
    sp::EngineConfig cfg;
    cfg.persistentDir = dir.string();
    cfg.loadSettingsFile = false;
    engine = std::make_unique<sp::Engine>(cfg);
    engine->addToBuildList("Bench", [](sp::Scene& s) {
      for (int i = 0; i < 100; ++i) {
        auto& group = s.createObject("Group" + std::to_string(i));
        for (int k = 0; k < 100; ++k) group.createChild("Item").addComponent<Spinner>();
      }
    });
    engine->loadSceneNow(0);
    engine->frame();
    spinners = engine->findObjectsOfType<Spinner>();
  }
  ~Bench() {
    engine.reset();
    std::filesystem::remove_all(dir);
  }
  // In this thread's CPU time: on a shared machine the wall clock also counts the time other
  // programs hold the core.
  double frameMicros() {
    return benchpair::secondsOf([&] { engine->frame(); }) * 1e6;
  }
  // `n` calls that fire every frame and `n` routines that resume every frame, on the first
  // 2n spinners; 0 stops them all.
  void setBusy(int n) {
    for (int i = 0; i < 4000; ++i) {
      spinners[static_cast<std::size_t>(i)]->cancelAllCalls();
      spinners[static_cast<std::size_t>(i)]->stopAllRoutines();
    }
    for (int i = 0; i < n; ++i) {
      Spinner* c = spinners[static_cast<std::size_t>(2 * i)];
      // Shorter than a frame: due at every pass, fired once a pass.
      c->callRepeating("Tick", 0.f, 0.001f, &Spinner::Tick);
      Spinner* r = spinners[static_cast<std::size_t>(2 * i + 1)];
      r->startRoutine(r->loop(0.0));
    }
    engine->frame();  // the first firing (delayed calls start a frame later)
  }
};

void BM_Frame(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < 1000; ++i) {
    // Far in the future so they stay pending, as a level's timers do.
    b.spinners[static_cast<std::size_t>(i)]->callLater("Tick", 1e6f, &Spinner::Tick);
    auto* s = b.spinners[static_cast<std::size_t>(i + 1000)];
    s->startRoutine(s->loop(0.25));
  }
  std::vector<double> us;
  for (auto _ : state) us.push_back(b.frameMicros());
  benchframe::report(state, "", benchframe::stats(us));
  state.counters["components"] = static_cast<double>(b.spinners.size());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameBusy(benchmark::State& state) {
  Bench b;
  constexpr int kFramesPerLoad = 30;
  const int loads[3] = {0, 1000, 2000};
  std::vector<double> us[3];
  for (auto _ : state) {
    // One iteration: a run of frames at each load in turn.
    for (int l = 0; l < 3; ++l) {
      state.PauseTiming();
      b.setBusy(loads[l]);
      state.ResumeTiming();
      for (int f = 0; f < kFramesPerLoad; ++f) us[l].push_back(b.frameMicros());
    }
  }
  benchframe::Stats bare = benchframe::stats(us[0]), one = benchframe::stats(us[1]),
                    two = benchframe::stats(us[2]);
  benchframe::report(state, "bare_", bare);
  benchframe::report(state, "k1_", one);
  benchframe::report(state, "k2_", two);
  double excess1 = one.median - bare.median, excess2 = two.median - bare.median;
  state.counters["excessRatio"] = excess1 > 0 ? excess2 / excess1 : 0.0;
  state.counters["goalFrame"] = 1000;
  state.counters["goalRatio"] = 2.2;
}
BENCHMARK(BM_FrameBusy)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
