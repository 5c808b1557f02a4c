#pragma once
// Command-line options of the steel-patrol executable.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The headless frame time: below a tenth of a millisecond a run would take years of frames to
// reach its first second (a float of 1e-300 is 0, and no frame would ever advance the clock).
inline constexpr double kMinFrameDt = 1e-4;
inline constexpr double kMaxFrameDt = 1.0;
// Whether `s` is a frame time a run can use (false for nan and infinities).
inline bool validFrameDt(double s) {
  return s >= kMinFrameDt && s <= kMaxFrameDt;
}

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
  bool seedGiven = false;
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
  // Recordings (docs/automation.md).
  std::string record;        // --record FILE
  bool recordSaves = false;  // the starting saves themselves, not only their digests
  std::string replay;        // --replay FILE
  bool replayAnyway = false;
  bool watch = false;  // a replay in the window
  // Windowed runs.
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;  // --window: this size, not the one kept from the last run
  bool fullscreen = false;
  std::string screenshot;
  bool timing = false;
  // The exit status when parseOptions fails: 1, or 4 for a malformed automation input.
  int failStatus = 1;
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
