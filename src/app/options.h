#pragma once
// Command-line options of the steel-patrol executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool summary = false;
  bool hasWindowSupport = false;  // --has-window-support: exit 0 when a window can be opened
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string untilScene;
  std::string scene;  // start in this scene instead of build position 0
  unsigned long long seed = 1;
  std::string dataDir;
  std::string persistentDir;
  std::vector<std::string> sets;
  float frameDt = 1.f / 60.f;
  bool frameDtGiven = false;  // --frame-dt was on the command line
  std::string logLevel = "info";
  std::string dumpState;
  std::string script;  // --script FILE: a scenario script
  bool autoplay = false;
  std::string autoplayGoal = "win-level-1";
  // Windowed runs.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string screenshot;
  bool timing = false;
};

// The environment variable that names the data folder when --data-dir does not.
inline constexpr const char* kDataDirVariable = "STEEL_PATROL_DATA_DIR";
std::string dataDirFromEnvironment();
// Where the running executable is (the kernel's link, not argv[0]: a binary started through
// PATH has only its name there).
std::string executablePath(const char* argv0);

// Returns false and fills `error` when the arguments do not parse.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The usage text; `scenes` is the build list, `automation` the lines of the automation keys.
std::string helpText(const std::vector<std::string>& scenes,
                     const std::vector<std::string>& automation);

}  // namespace app
