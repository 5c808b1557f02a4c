// The shipped level with N times its actors, from a copy of the shipped data whose city-life
// and level files are scaled: civilians and gangsters per area, the traffic's and the chase's
// cars, the enemies at once and the level's soldiers and mechs. After the objective's OK and
// 10 s of play; each measured frame runs exactly one physics step (0.02 s). The frames are
// timed one by one in the thread's CPU time; the counters are the mean, the 99th percentile
// and the worst, and the live actors. Run it pinned to one core:
//   taskset -c 12 build/release/bench/city/bench_crowded_city
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "city/people/civilian_ai_controller.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/engine.h"
#include "platform/io/paths.h"
#include "platform/packages/traffic.h"
#include "platform/ui/button.h"
#include "scenes/scene_list.h"
#include "shipped_level.h"

namespace {

namespace fs = std::filesystem;

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

void writeJson(const fs::path& p, const nlohmann::json& j) {
  std::ofstream(p) << j.dump(2);
}

// The shipped data folder, copied, with every actor count times `n`, within the ranges the
// data readers accept: civilians and gangsters per area up to 50, then more areas; traffic
// up to 64 cars, the chase up to 32.
fs::path crowdedData(int n) {
  fs::path src = sp::Paths::defaultDataDir("");
  fs::path dst = fs::temp_directory_path() / ("sp_bench_crowded_data_" + std::to_string(n));
  fs::remove_all(dst);
  fs::copy(src, dst, fs::copy_options::recursive);
  nlohmann::json life = readJson(dst / "city" / "life.json");
  const int perArea = life["civiliansPerArea"].get<int>(), areas = life["maxCivilianAreas"];
  const int crowdedPerArea = std::min(50, perArea * n);
  const int crowdedAreas = (perArea * areas * n + crowdedPerArea - 1) / crowdedPerArea;
  life["civiliansPerArea"] = crowdedPerArea;
  life["maxCivilianAreas"] = std::min(64, crowdedAreas);
  life["gangstersPerArea"] =
      std::min(50, life["gangstersPerArea"].get<int>() * areas * n / crowdedAreas);
  life["chaseCars"] = std::min(32, life["chaseCars"].get<int>() * n);
  life["traffic"]["maxCars"] = std::min(64, life["traffic"]["maxCars"].get<int>() * n);
  writeJson(dst / "city" / "life.json", life);
  // A level's own entry overrides the defaults (level 1 has its own enemy cap and soldiers):
  // both are scaled, so the level measured has n times what it ships with.
  nlohmann::json levels = readJson(dst / "levels" / "levels.json");
  auto scale = [n](nlohmann::json& entry) {
    if (entry.contains("maximumEnemiesEnabledAtATime"))
      entry["maximumEnemiesEnabledAtATime"] =
          std::min(100, entry["maximumEnemiesEnabledAtATime"].get<int>() * n);
    if (!entry.contains("combat")) return;
    for (const char* k : {"soldiers", "legacySoldiers", "mechs"})
      if (entry["combat"].contains(k))
        entry["combat"][k] = std::min(100, entry["combat"][k].get<int>() * n);
  };
  scale(levels["default"]);
  for (auto& level : levels["levels"]) scale(level);
  writeJson(dst / "levels" / "levels.json", levels);
  return dst;
}

void BM_CrowdedCityFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  fs::path data = crowdedData(n);
  {
    benchsupport::ShippedLevel level("sp_bench_crowded_city", {}, data.string());
    sp::Engine& e = *level.engine;
    // The objective's OK starts the enemy waves.
    if (auto* lgm = LocalGameManager::instance())
      if (auto* ok = lgm->newUI.objectiveOkButton.get()) ok->onClick.invoke();
    e.runGameSeconds(10.0);
    std::vector<double> ms;
    for (auto _ : state) {
      double t0 = threadMs();
      e.frame();
      ms.push_back(threadMs() - t0);
    }
    double sum = 0.0;
    for (double m : ms) sum += m;
    std::sort(ms.begin(), ms.end());
    int traffic = 0;
    for (auto* s : e.findObjectsOfType<sp::TrafficSpawner>()) traffic += s->liveCars();
    state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
    state.counters["civilians"] =
        static_cast<double>(e.findObjectsOfType<CivilianAiController>().size());
    state.counters["traffic"] = traffic;
    state.counters["enemies"] = static_cast<double>(e.findAllWithTag("Enemy").size());
  }
  fs::remove_all(data);
}
// Arg: how many times the shipped actors.
BENCHMARK(BM_CrowdedCityFrame)
    ->Arg(1)
    ->Arg(8)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
