// Cost of one frame with 10,000 per-frame components, 1,000 pending delayed calls and 1,000
// running routines (target: under 1 ms on one core).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/engine.h"

namespace {

class Spinner : public sp::Component {
  SP_COMPONENT(Spinner)
public:
  float angle = 0.f;
  void onUpdate() override { angle += 90.f * engine().time().deltaTime(); }
  void Tick() { angle = 0.f; }
  sp::Routine loop() {
    for (;;) {
      co_await sp::wait(0.25);
      angle += 1.f;
    }
  }
};

void BM_Frame(benchmark::State& state) {
  sp::Log::setEchoToStderr(false);
  auto dir = std::filesystem::temp_directory_path() / "sp-bench-frame";
  sp::EngineConfig cfg;
  cfg.persistentDir = dir.string();
  cfg.loadSettingsFile = false;
  sp::Engine engine(cfg);
  engine.addToBuildList("Bench", [](sp::Scene& s) {
    for (int i = 0; i < 100; ++i) {
      auto& group = s.createObject("Group" + std::to_string(i));
      for (int k = 0; k < 100; ++k) group.createChild("Item").addComponent<Spinner>();
    }
  });
  engine.loadSceneNow(0);
  engine.frame();
  auto spinners = engine.findObjectsOfType<Spinner>();
  for (int i = 0; i < 1000; ++i) {
    // Far in the future so they stay pending, as a level's timers do.
    spinners[static_cast<std::size_t>(i)]->callLater("Tick", 1e6f, &Spinner::Tick);
    spinners[static_cast<std::size_t>(i + 1000)]->startRoutine(spinners[static_cast<std::size_t>(i + 1000)]->loop());
  }
  for (auto _ : state) engine.frame();
  state.counters["components"] = static_cast<double>(spinners.size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
