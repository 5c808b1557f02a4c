// A level's start, retry and next level: the longest frame from the press (the load's request)
// until the level has played two seconds and its navigation mesh is in place. As in a window
// (the engine is not headless), so a first navigation-mesh build runs in the background; the
// retry is the level's own RETRY (LocalGameManager::Reset), the next level its NEXT; "later
// run" is a new engine on the same persistent folder (the mesh from the cache file). Frames
// are timed on the wall clock, since the background build is another thread. Run it on two
// cores:
//   taskset -c 12,13 build/release/bench/level/bench_level_start
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "career/global_game_manager.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/engine.h"
#include "platform/nav/navigation.h"
#include "scenes/scene_list.h"

namespace {

namespace fs = std::filesystem;

double nowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::unique_ptr<sp::Engine> makeEngine(const fs::path& dir) {
  sp::EngineConfig cfg;
  cfg.headless = false;  // as in a window: the first mesh build goes to the background
  cfg.frameDt = 1.f / 60.f;
  cfg.seed = 5;
  cfg.persistentDir = dir.string();
  auto e = std::make_unique<sp::Engine>(cfg);
  sp::Log::setEchoToStderr(false);
  e->addToBuildList("Root", scenes::addRootObjects);
  e->loadSceneNow("Root");
  e->runFrames(2);
  scenes::registerGameScenes(*e);
  return e;
}

// The longest frame from `press` until the level has run 2 s with its mesh.
double longestFrame(sp::Engine& e, const std::function<void()>& press) {
  press();
  double worst = 0.0;
  int levelFrames = 0;
  for (int i = 0; i < 3000 && levelFrames < 120; ++i) {
    double t0 = nowMs();
    e.frame();
    worst = std::max(worst, nowMs() - t0);
    const sp::Scene* s = e.activeScene();
    bool inLevel = s && s->name() == scenes::kGameplayScene && LocalGameManager::instance();
    if (inLevel && !sp::Navigation::of(e).building()) ++levelFrames;
  }
  return worst;
}

void BM_LevelStartRetryNext(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "sp_bench_level_start";
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    double first, retry, next, later;
    {
      auto e = makeEngine(dir);
      first = longestFrame(*e, [&] {
        if (auto* root = GlobalGameManager::Instance()) {
          root->SetSelectedMode(0);
          root->SetCurrentLevel(0);
        }
        e->loadScene(scenes::kGameplayScene);
      });
      retry = longestFrame(*e, [] { LocalGameManager::instance()->Reset(); });
      next = longestFrame(*e, [] { LocalGameManager::instance()->LevelCompleteNextPressed(); });
      auto* mesh = sp::Navigation::of(*e).mesh();
      state.counters["polygons"] = mesh ? mesh->polygonCount() : 0;
      auto* root = GlobalGameManager::Instance();
      state.counters["level_after_next"] = root ? root->GetCurrentLevelNum() : -1;
    }
    {
      auto e = makeEngine(dir);
      later = longestFrame(*e, [&] { e->loadScene(scenes::kGameplayScene); });
    }
    state.counters["first_ms"] = first;
    state.counters["retry_ms"] = retry;
    state.counters["next_ms"] = next;
    state.counters["later_run_ms"] = later;
    state.counters["goal_first_ms"] = 100;
    state.counters["goal_retry_next_ms"] = 50;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_LevelStartRetryNext)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
