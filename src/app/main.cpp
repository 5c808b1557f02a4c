#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "app/runner.h"
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

#ifndef SP_VERSION
#define SP_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  app::Options o;
  std::string error;
  if (!app::parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "steel-patrol: %s (see --help)\n", error.c_str());
    return 1;
  }
  if (o.help) {
    std::fputs(app::helpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("steel-patrol %s\n", SP_VERSION);
    return 0;
  }
  if (o.hasWindowSupport) return 1;  // no windowed backend in this build

  sp::LogLevel level;
  if (!sp::parseLogLevel(o.logLevel, level)) {
    std::fprintf(stderr, "steel-patrol: unknown log level %s\n", o.logLevel.c_str());
    return 1;
  }
  sp::Log::setLevel(level);

  sp::EngineConfig config;
  config.frameDt = o.frameDt;
  config.seed = o.seed;
  config.dataDir = o.dataDir;
  config.persistentDir = o.persistentDir;
  config.executablePath = argv[0];
  config.headless = true;
  sp::Engine engine(config);
  for (const auto& s : o.sets)
    if (!engine.settings().applyOverride(s)) return 1;

  scenes::registerGameScenes(engine);
  if (!o.scene.empty() && engine.buildIndexOf(o.scene) < 0) {
    sp::log::error("Unknown scene ", o.scene);
    return 1;
  }
  engine.loadSceneNow(o.scene.empty() ? 0 : engine.buildIndexOf(o.scene));

  int status = app::runHeadless(engine, o);

  nlohmann::json dump = engine.dumpState();
  std::string finalScene = engine.activeScene() ? engine.activeScene()->name() : "";
  long frames = static_cast<long>(engine.time().frameCount());
  double gameTime = engine.time().time();
  engine.shutdown();
  if (!o.dumpState.empty()) {
    std::ofstream out(o.dumpState);
    out << dump.dump(2) << "\n";
    if (!out) {
      sp::log::error("Cannot write ", o.dumpState);
      status = status ? status : 1;
    }
  }
  if (o.summary) {
    std::printf(
        "Steel Patrol headless run: %ld frames, %.2f s of game time, final scene %s, exit %d\n",
        frames, gameTime, finalScene.c_str(), status);
  }
  return status;
}
