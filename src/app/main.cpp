#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "app/runner.h"
#if SP_HAS_WINDOW
#include "app/windowed.h"
#endif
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
#if SP_HAS_WINDOW
  if (o.hasWindowSupport) return 0;
#else
  if (o.hasWindowSupport) return 1;  // no windowed backend in this build
#endif

  sp::LogLevel level;
  if (!sp::parseLogLevel(o.logLevel, level)) {
    std::fprintf(stderr, "steel-patrol: unknown log level %s\n", o.logLevel.c_str());
    return 1;
  }
  sp::Log::setLevel(level);

  // A window when a display is there and none was declined; screenshots need one.
  bool windowed = false;
#if SP_HAS_WINDOW
  windowed = !o.headless && app::canOpenWindow();
#endif
  if (!o.screenshot.empty() && !windowed) {
    std::fprintf(stderr, "steel-patrol: --screenshot needs a window (a display, no --headless)\n");
    return 1;
  }
  if (!o.screenshot.empty() && !o.frames) {
    std::fprintf(stderr, "steel-patrol: --screenshot needs --frames N\n");
    return 1;
  }
  if (!o.headless && !windowed) sp::log::info("No display; running headless");

  sp::EngineConfig config;
  config.frameDt = o.frameDt;
  config.seed = o.seed;
  config.dataDir = o.dataDir;
  config.persistentDir = o.persistentDir;
  config.executablePath = argv[0];
  config.headless = !windowed;
  sp::Engine engine(config);
  for (const auto& s : o.sets)
    if (!engine.settings().applyOverride(s)) return 1;

  // Only a player at a desktop gets addresses opened; headless runs record them.
  if (windowed) engine.app().setOpener(sp::openWithDesktop);

  scenes::registerGameScenes(engine);
  if (!o.scene.empty() && engine.buildIndexOf(o.scene) < 0) {
    sp::log::error("Unknown scene ", o.scene);
    return 1;
  }
  engine.loadSceneNow(o.scene.empty() ? 0 : engine.buildIndexOf(o.scene));

  int status = 0;
#if SP_HAS_WINDOW
  if (windowed)
    status = app::runWindowed(engine, o);
  else
    status = app::runHeadless(engine, o);
#else
  status = app::runHeadless(engine, o);
#endif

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
