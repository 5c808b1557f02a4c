// Start-up CPU of the game to the main menu, headless: the real executable is run to the
// frame "MainMenu" first runs, from an empty saved-data folder each time, and its user and
// system CPU time taken from the operating system (goal: at most 50 ms). Nothing in the game
// times itself; this only reads what the process used.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/frame_stats.h"

extern char** environ;

namespace {

// One run; false when the game did not reach the menu.
bool runToMenu(const std::string& dir, double& cpuMs) {
  std::filesystem::remove_all(dir);
  std::vector<std::string> args = {SP_GAME_EXE,   "--headless", "--until-scene",    "MainMenu",
                                   "--log-level", "off",        "--persistent-dir", dir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) return false;
  cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
          (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-3;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToMainMenu(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "sp-bench-startup").string();
  std::vector<double> ms;
  for (auto _ : state) {
    double cpu = 0;
    if (!runToMenu(dir, cpu)) {
      state.SkipWithError("the game did not reach the main menu");
      break;
    }
    ms.push_back(cpu);
    state.SetIterationTime(cpu / 1e3);
  }
  std::filesystem::remove_all(dir);
  benchframe::Stats s = benchframe::stats(ms);
  state.counters["cpu_ms_median"] = s.median;
  state.counters["cpu_ms_worst"] = s.worst;
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
