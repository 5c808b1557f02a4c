#include <cstdio>
#include <iostream>

#include "app/automation/automation.h"
#include "app/automation/autoplay.h"
#include "app/automation/keys.h"
#include "app/automation/live_counts.h"
#include "app/automation/quit_conditions.h"
#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/demo_summary.h"
#include "app/options.h"
#include "app/quit_signals.h"
#include "app/runner.h"
#if SP_HAS_WINDOW
#include "app/replay/recorder.h"
#include "app/replay/replay_run.h"
#include "app/replay/replay_setup.h"
#include "app/replay/start_files.h"
#include "app/windowed.h"
#include "diagnostics/dump_sections.h"
#endif
#include "platform/core/engine.h"
#include "platform/core/state_dump.h"
#include "platform/io/folder_lock.h"
#include "platform/io/paths.h"
#include "scenes/scene_list.h"

#ifndef SP_VERSION
#define SP_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  app::Options o;
  std::string error;
  if (!app::parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "steel-patrol: %s (see --help)\n", error.c_str());
    return o.failStatus;
  }
  if (o.help) {
    auto lines = app::automation::helpLines();
    for (const auto& q : app::automation::quitConditionHelp()) lines.push_back("  COND " + q);
    std::fputs(app::helpText(scenes::gameSceneNames(), lines).c_str(), stdout);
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

  // The bot plays as a player would: nothing may set the game up for it.
  app::automation::AutoplayGoal goal = app::automation::AutoplayGoal::WinLevel1;
  if (o.autoplay && (!o.sets.empty() || !o.script.empty())) {
    std::fprintf(stderr, "steel-patrol: --autoplay takes no --set and no --script\n");
    return 1;
  }
  if (o.autoplay && o.autoplayGoal == "soak" && !o.seconds) {
    std::fprintf(stderr, "steel-patrol: the soak needs --seconds\n");
    return 1;
  }
  if ((o.watch && o.replay.empty()) || (o.recordSaves && o.record.empty()) ||
      (o.replayAnyway && o.replay.empty())) {
    std::fprintf(stderr, "steel-patrol: %s needs %s\n",
                 o.watch ? "--watch" : (o.recordSaves ? "--record-saves" : "--replay-anyway"),
                 o.recordSaves && !o.watch ? "--record" : "--replay");
    return 1;
  }
  // A replay takes its whole run from the recording: the options, the saves, the checks.
  const bool replaying = !o.replay.empty();
#if SP_HAS_WINDOW
  app::replay::ReplayStart replayStart;
  if (replaying) {
    if (int status = app::replay::prepareReplay(o, argv[0], replayStart); status != 0)
      return status;
  }
#else
  if (replaying || !o.record.empty()) {
    std::fprintf(stderr, "steel-patrol: this build has no recordings (no window input)\n");
    return 1;
  }
#endif
  if (!app::automation::parseAutoplayGoal(o.autoplayGoal, goal)) {
    std::fprintf(stderr, "steel-patrol: unknown autoplay goal %s (win-level-1, soak, career)\n",
                 o.autoplayGoal.c_str());
    return 1;
  }

  // A window when a display is there and none was declined (a replay: only to watch it);
  // screenshots need one.
  bool windowed = false;
#if SP_HAS_WINDOW
  windowed = (replaying ? o.watch : !o.headless) && app::canOpenWindow();
#endif
  if (!o.screenshot.empty() && !windowed) {
    std::fprintf(stderr, "steel-patrol: --screenshot needs a window (a display, no --headless)\n");
    return 1;
  }
  if (o.watch && !windowed) {
    std::fprintf(stderr, "steel-patrol: --watch needs a window (a display)\n");
    return 1;
  }
  if (!o.headless && !windowed && !replaying) sp::log::info("No display; running headless");

  // One copy per persistent folder, before anything is written there (a script's prepared
  // saves, the temporary-file sweep, the preferences): the lock is held until the process ends.
  const std::string persistentDir =
      o.persistentDir.empty() ? sp::Paths::defaultPersistentDir() : o.persistentDir;
  sp::files::FolderLock folderLock;
  std::string lockWhy;
  switch (folderLock.acquire(persistentDir, lockWhy)) {
    case sp::files::FolderLock::Result::Held:
      break;
    case sp::files::FolderLock::Result::InUse: {
      const std::string text = "Steel Patrol is already running on the saved games in " +
                               persistentDir + "; this copy quits without touching them.";
      std::fprintf(stderr, "steel-patrol: the persistent folder %s is in use by another copy\n",
                   persistentDir.c_str());
#if SP_HAS_WINDOW
      if (windowed) app::showStartMessage(text, o.screenshot);
#endif
      return 1;
    }
    case sp::files::FolderLock::Result::Failed:
      // A folder that takes no lock file takes no saves either; the run goes on and its
      // writes report their own failures.
      sp::log::warn("No lock on the persistent folder: ", lockWhy);
      break;
  }

  // A script is read before the engine starts: its prepared saves must be in place when the
  // preferences load.
  app::automation::Script script;
  if (!o.script.empty()) {
    std::string why;
    if (int status = app::automation::loadScript(o.script, script, why); status != 0) {
      std::fprintf(stderr, "steel-patrol: script: %s\n", why.c_str());
      return status;
    }
    // Never over a player's own saves: prepared saves go only into a folder named for the run.
    if (!script.persistent.empty() && o.persistentDir.empty()) {
      std::fprintf(stderr,
                   "steel-patrol: script: a script with \"persistent\" needs --persistent-dir\n");
      return 1;
    }
    if (!script.persistent.empty() &&
        !app::automation::copyPersistent(script, o.persistentDir, why)) {
      std::fprintf(stderr, "steel-patrol: script: %s\n", why.c_str());
      return 1;
    }
  }
  bool scripted = !o.script.empty();
#if SP_HAS_WINDOW
  if (replayStart.hasScript) {
    script = std::move(replayStart.script);
    scripted = true;
  }
  // Every window run records (F9 writes it), a headless one with --record. Its starting files
  // are read before the engine writes any.
  const bool recording = !replaying && (windowed || !o.record.empty());
  nlohmann::json header, saves;
  if (recording) {
    if (!o.record.empty() && !sp::files::writeAtomic(o.record, std::string())) {
      std::fprintf(stderr, "steel-patrol: cannot write %s\n", o.record.c_str());
      return 1;
    }
    std::string scriptText;
    if (!o.script.empty()) scriptText = sp::files::readText(o.script).value_or("");
    header = app::replay::recordingHeader(
        o, o.dataDir.empty() ? sp::Paths::defaultDataDir(argv[0]) : o.dataDir, scriptText,
        !windowed, o.windowWidth, o.windowHeight);
    saves = app::replay::snapshotSaves(persistentDir, true);
  }
#endif

  sp::EngineConfig config;
  config.frameDt = o.frameDt;
  if (script.frameDt && !o.frameDtGiven) config.frameDt = *script.frameDt;
  config.seed = o.seed;
  config.dataDir = o.dataDir.empty() ? app::dataDirFromEnvironment() : o.dataDir;
  config.persistentDir = persistentDir;
  config.executablePath = app::executablePath(argv[0]);
  config.headless = !windowed;
#if SP_HAS_WINDOW
  // A replay runs as its recorded run did, window or not.
  if (replaying) config.headless = replayStart.headlessRun;
#endif
  // The game's dump sections, before any object is made that offers itself for them.
  diagnostics::addDumpSections();
  sp::Engine engine(config);
  // Without its data the game would start on built-in defaults and an empty catalog.
  if (!sp::files::exists(engine.paths().dataFile("settings.json"))) {
    sp::log::error("No game data in ", engine.paths().dataDir(),
                   " (no settings.json); give --data-dir or ", app::kDataDirVariable);
    return 1;
  }
  sp::log::info("Game data: ", engine.paths().dataDir());
  // The script's settings first, so --set on the command line can change them.
  for (auto it = script.settings.begin(); it != script.settings.end(); ++it)
    engine.settings().set(it.key(), it.value());
  for (const auto& s : o.sets)
    if (!engine.settings().applyOverride(s)) return 1;

      // Only a player at a desktop gets addresses opened; headless runs record them.
#if SP_HAS_WINDOW
  if (windowed && !replaying)
    engine.app().setOpener([&engine](const std::string& address) {
      bool opened = sp::openWithDesktop(address);
      if (auto* r = app::replay::Recorder::of(engine)) r->noteOpened(opened);
      return opened;
    });
  if (recording) app::replay::pinForReplay(engine, header);
#endif

  scenes::registerGameScenes(engine);
  for (const std::string* name : {&o.scene, &o.untilScene}) {
    if (name->empty() || engine.buildIndexOf(*name) >= 0) continue;
    std::string list;
    for (const auto& s : scenes::gameSceneNames()) list += (list.empty() ? "" : ", ") + s;
    sp::log::error("Unknown scene ", *name, "; the scenes are: ", list);
    return 1;
  }
  // Before the first scene loads, so its activation counts for schedules.
  auto& automation = app::automation::Automation::of(engine);
  if (std::string why; !app::automation::configure(automation, why)) {
    sp::log::error("automation: malformed input: ", why);
    return app::automation::kStatusMalformedInput;
  }
  if (scripted) app::automation::ScriptRunner::start(automation, std::move(script));
  if (o.autoplay) app::automation::Autoplay::start(automation, goal, o.seconds.value_or(0.0));
  app::automation::addLiveCountsSection(engine);
  // The dump is built only when asked for (its sections read files and walk every object):
  // --dump-state, a script or the bot, which check against it, and --summary, which reads its
  // three figures from it.
  engine.stateDump().setDumpAtQuit(!o.dumpState.empty() || o.summary || scripted || o.autoplay);
#if SP_HAS_WINDOW
  // Both where the first scene is yet to load, so the frames they see are the same frames.
  if (recording) {
    engine.addSystem<app::replay::Recorder>(engine, std::move(header), saves, o.record,
                                            o.recordSaves);
    engine.stateDump().setDumpAtQuit(true);
  }
  if (replaying) app::replay::addReplayer(engine, replayStart);
#endif
  app::installQuitSignals();
  engine.loadSceneNow(o.scene.empty() ? 0 : engine.buildIndexOf(o.scene));

  int status = 0;
#if SP_HAS_WINDOW
  if (replaying)
    status = app::replay::runReplay(engine, replayStart, o);
  else if (windowed)
    status = app::runWindowed(engine, o);
  else
    status = app::runHeadless(engine, o);
#else
  status = app::runHeadless(engine, o);
#endif

  // The dump was taken when the quit began, before the scenes were torn down.
  engine.shutdown();
  nlohmann::json dump =
      engine.stateDump().quitDump() ? *engine.stateDump().quitDump() : nlohmann::json::object();
  std::string finalScene = dump.value("activeScene", "");
  long frames = dump.value("frame", 0L);
  double gameTime = dump.value("gameTime", 0.0);
  if (!o.dumpState.empty() &&
      !sp::files::writeAtomic(o.dumpState, sp::StateDump::text(dump) + "\n")) {
    sp::log::error("Cannot write ", o.dumpState);
    status = status ? status : 1;
  }
#if SP_HAS_WINDOW
  app::replay::cleanUpReplay(replayStart);
#endif
  if (o.summary) {
    std::fputs(app::demoSummary(dump).c_str(), stdout);
    std::printf(
        "Steel Patrol headless run: %ld frames, %.2f s of game time, final scene %s, exit %d\n",
        frames, gameTime, finalScene.c_str(), status);
  }
  return status;
}
