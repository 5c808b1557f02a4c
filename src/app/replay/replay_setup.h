#pragma once
// What --record and --replay do before the engine starts: the recording's header from the
// options and the starting files; a replay's options, persistent folder and checks from its
// recording.
#include <string>

#include <nlohmann/json.hpp>

#include "app/automation/script.h"
#include "app/options.h"
#include "app/replay/recording.h"

namespace sp {
class Engine;
}

namespace app::replay {

// The header of a run about to start (saves apart): `scriptText` is the script's own text.
// `headless`, `width` and `height` say how it runs.
nlohmann::json recordingHeader(const Options& o, const std::string& dataDir,
                               const std::string& scriptText, bool headless, int width, int height);
// What a recorded run fixes as settings (added to the header's and applied), so its replay
// repeats it: the calendar at the moment of launch (when "clock.today" is not set), and for a
// window run the background build of the city's navigation mesh, which a headless replay would
// otherwise do at once (the recording notes the frame the mesh was taken at).
void pinForReplay(sp::Engine& engine, nlohmann::json& header);

struct ReplayStart {
  Recording recording;
  automation::Script script;
  bool hasScript = false;
  bool headlessRun = true;        // how the recorded run ran (the engine is made the same way)
  std::string madePersistentDir;  // a temporary folder of our own, removed at the end
};

// Reads the recording, fills `o` from it (seed, frame time, scene, settings, the bot),
// prepares the persistent folder and checks build, data and saves. Returns 0, or the exit
// status after a message (1: refused, unreadable, or options that a replay takes from its
// recording).
int prepareReplay(Options& o, const std::string& executablePath, ReplayStart& out);
void cleanUpReplay(ReplayStart& start);

}  // namespace app::replay
