#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace {
// Checked: past the type's range or with anything after the number is no number.
bool toLong(const std::string& s, long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return !s.empty() && end && *end == '\0' && errno != ERANGE;
}
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}
}  // namespace

std::string dataDirFromEnvironment() {
  const char* dir = std::getenv(kDataDirVariable);
  return dir ? dir : "";
}

std::string executablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0 ? argv0 : "steel-patrol") : self.string();
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--summary")
      o.summary = true;
    else if (a == "--has-window-support")
      o.hasWindowSupport = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--timing")
      o.timing = true;
    else if (a == "--frames") {
      long n;
      if (!value(v) || !toLong(v, n) || n < 0)
        return error.empty() ? (error = "--frames takes a whole number", false) : false;
      o.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v) || !toDouble(v, s) || s < 0)
        return error.empty() ? (error = "--seconds takes a number", false) : false;
      o.seconds = s;
    } else if (a == "--frame-dt") {
      double s;
      if (!value(v) || !toDouble(v, s) || !validFrameDt(s)) {
        o.failStatus = 4;  // a malformed automation input
        return error.empty()
                   ? (error = "--frame-dt takes seconds in (0, 1], at least 0.0001", false)
                   : false;
      }
      o.frameDt = static_cast<float>(s);
      o.frameDtGiven = true;
    } else if (a == "--seed") {
      long n;
      if (!value(v) || !toLong(v, n))
        return error.empty() ? (error = "--seed takes a whole number", false) : false;
      o.seed = static_cast<unsigned long long>(n);
      o.seedGiven = true;
    } else if (a == "--window") {
      if (!value(v)) return false;
      auto x = v.find('x');
      long w, h;
      if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) ||
          w < 64 || h < 64) {
        error = "--window takes WIDTHxHEIGHT";
        return false;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
      o.windowGiven = true;
    } else if (a == "--until-scene") {
      if (!value(o.untilScene)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--persistent-dir") {
      if (!value(o.persistentDir)) return false;
    } else if (a == "--set") {
      if (!value(v)) return false;
      o.sets.push_back(v);
    } else if (a == "--log-level") {
      if (!value(o.logLevel)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-goal") {
      if (!value(o.autoplayGoal)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--record-saves") {
      o.recordSaves = true;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--replay-anyway") {
      o.replayAnyway = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--dump-state") {
      if (!value(o.dumpState)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

// Both lists go in as given, one entry to a line, indented by two spaces. The raw strings print
// exactly as typed, so the defaults named in them have to be kept in step with Options by hand.
std::string helpText(const std::vector<std::string>& scenes,
                     const std::vector<std::string>& automation) {
  std::string text = R"(steel-patrol: a police car that turns into a robot, cleaning up the city.

Usage: steel-patrol [options]

  --headless              run without a window (also when no display is there)
  --frames N              quit after N frames
  --seconds S             quit after S seconds of real time (unscaled: a paused game
                          still ends)
  --until-scene NAME      quit once scene NAME has run a frame; exit 2 if the budget
                          (default 600 s of real time) runs out first
  --scene NAME            start in scene NAME instead of the first scene
  --seed N                seed of the random source (default 1)
  --frame-dt S            fixed frame time of headless runs (default 1/60)
  --data-dir DIR          read-only game data (default: $STEEL_PATROL_DATA_DIR, else
                          ../share/steel-patrol from the executable, else data/)
  --persistent-dir DIR    saves and preferences (default $XDG_DATA_HOME/steel-patrol)
  --set KEY=VALUE         override a setting of data/settings.json
  --log-level LEVEL       debug, info, warning, error or off (default info)
  --dump-state FILE       write a JSON summary of the live state, taken when the quit begins
  --script FILE           run a scenario script (docs/automation.md); exit 3 when a step
                          fails, 2 when a budget ends with steps left, 4 when malformed
  --autoplay              the bot plays from a fresh install as a player would (exit 2 when
                          it does not reach its goal); no --set, --script or auto.* key
  --autoplay-goal GOAL    win-level-1 (default: career level 1 won within 240 s of game
                          time), soak (level after level for the --seconds budget) or
                          career (levels 1 to 10 through the level list; exit 2 naming the
                          level and phase where it gave up)
  --record FILE           record the run: its start, and every frame's time and input
                          events (window runs record in memory anyway; F9 writes the
                          recording so far into the persistent folder's recordings/)
  --record-saves          with --record: the starting saves themselves, not their digests
  --replay FILE           replay a recording headless, frame by frame, from its saves;
                          exit 1 when build, data or saves differ, 5 when the state does
  --replay-anyway         replay although build, data or saves differ; report the first
                          frame where the state differs
  --watch                 with --replay: in the window, at the recorded pace
  --summary               print a short summary at exit
  --window WxH            window size (default: as the last run left it, else 1280x720)
  --fullscreen            open full screen (F11 or Alt+Return toggles it)
  --screenshot FILE       with --frames N: write a PNG of frame N (fixed frame times) and
                          quit; without: a PNG of the last frame when the run quits
  --timing                report frames per second and time per frame at exit
  --version               print the version
  --help                  this text

Scenes (--scene, --until-scene), in build order:
)";
  for (const auto& s : scenes) text += "  " + s + "\n";
  text += R"(
Automation keys (--set KEY=VALUE). WHEN is S (real seconds since launch), NAME@S (after the
first activation of scene NAME) or NAME#N@S (after its N-th activation):
)";
  for (const auto& line : automation) text += "  " + line + "\n";
  text += R"(
Exit status:
  0   done (also a budget that ends a run waiting for nothing)
  1   an error at start (bad option, unknown scene, unreadable data, no window)
  2   a budget ended before what the run waited for (--until-scene, auto.quitOn, actions)
  3   an automation action or expectation failed
  4   a malformed automation input, before the first frame
  5   a replay's state differs from its recording's
  130 after SIGINT, 143 after SIGTERM (the quit path runs first)
)";
  return text;
}

}  // namespace app
