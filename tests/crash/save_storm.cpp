// save-storm: the game's own load and save code writing its saved files as fast as it can, to
// be killed at a random moment by the crash-trial harness (scripts/crash_trials.py).
//
//   save-storm DATA_DIR PERSISTENT_DIR [ROUNDS]   rounds i = 1, 2, ... (ROUNDS, else until
//                                                 killed); after each completed write prints
//                                                 "committed FILE i"
//   save-storm --check DATA_DIR PERSISTENT_DIR     reads each saved file with the game's strict
//                                                 readers; prints "FILE ok VALUE" or
//                                                 "FILE missing" / "FILE bad WHY"; exit 1 if bad
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "platform/io/plist.h"
#include "scenes/scene_list.h"

namespace {

constexpr int kShippedMoney = 2000;

void committed(const char* file, long i) {
  std::printf("committed %s %ld\n", file, i);
  std::fflush(stdout);
}

int storm(const std::string& data, const std::string& persistent, long rounds) {
  sp::EngineConfig config;
  config.dataDir = data;
  config.persistentDir = persistent;
  sp::Engine engine(config);
  sp::LogCapture errors(sp::LogLevel::Error);
  // The first scene's root objects, and their loading run, as a first start builds them.
  engine.addToBuildList("Storm", [](sp::Scene& s) { scenes::addRootObjects(s); });
  engine.loadSceneNow(0);
  GlobalDataHandler* handler = GlobalDataHandler::Instance();
  if (!handler) return 2;
  handler->startRoutine(handler->initGlobalDataHandler());
  for (int f = 0; f < 2000 && !handler->isReady; ++f) engine.frame();
  if (!handler->isReady || !handler->loadingFailure().empty()) {
    std::fprintf(stderr, "save-storm: loading did not finish: %s\n",
                 handler->loadingFailure().c_str());
    return 2;
  }
  GlobalGameManager& root = GlobalGameManager::root();
  for (long i = 1; rounds <= 0 || i <= rounds; ++i) {
    // The economy saves the whole game state with every change.
    root.stateController().addToCoins(1);
    committed("GameStateData.plist", i);
    root.AddToCoins(1);
    root.AddToGems(1);
    if (root.SaveChangedProgress().coinsAndGems) committed("GlobalDataFile.file", i);
    engine.prefs().setInt("storm", static_cast<int>(i));
    if (engine.prefs().save()) committed("prefs.json", i);
    if (!errors.lines().empty()) {
      std::fprintf(stderr, "save-storm: %s\n", errors.lines().front().text.c_str());
      return 1;
    }
  }
  return 0;
}

// The strict readers of the game, one file each.
int check(const std::string& data, const std::string& persistent) {
  int bad = 0;
  auto report = [&](const char* file, const std::string& what) {
    std::printf("%s %s\n", file, what.c_str());
    if (what.rfind("bad", 0) == 0) ++bad;
  };
  const std::string state = sp::files::join(persistent, "GameStateData.plist");
  if (auto text = sp::files::readText(state)) {
    sp::plist::Table t;
    std::string problem;
    if (!sp::plist::parse(*text, t))
      report("GameStateData.plist", "bad does not parse");
    else if (!GlobalDataHandler::isCompleteGameState(t, &problem))
      report("GameStateData.plist", "bad " + problem);
    else
      report("GameStateData.plist",
             "ok " + std::to_string(t.find("money")->asInteger() - kShippedMoney));
  } else {
    report("GameStateData.plist", "missing");
  }
  const std::string coins = sp::files::join(persistent, "GlobalDataFile.file");
  if (auto bytes = sp::files::readBytes(coins)) {
    std::span<const std::uint8_t> view(*bytes);
    std::size_t at = 0;
    auto c = sp::nrbf::readInt32Stream(view, at);
    auto g = c ? sp::nrbf::readInt32Stream(view, at) : std::nullopt;
    if (bytes->size() != 2 * sp::nrbf::kInt32StreamSize || !g || at != bytes->size())
      report("GlobalDataFile.file", "bad " + std::to_string(bytes->size()) + " bytes");
    else if (*c != *g)
      report("GlobalDataFile.file", "bad coins and gems differ");
    else
      report("GlobalDataFile.file", "ok " + std::to_string(*c));
  } else {
    report("GlobalDataFile.file", "missing");
  }
  const std::string prefs = sp::files::join(persistent, "prefs.json");
  if (sp::files::exists(prefs)) {
    sp::LogCapture errors(sp::LogLevel::Error);
    sp::Prefs p;
    p.load(prefs);
    if (!errors.lines().empty())
      report("prefs.json", "bad " + errors.lines().front().text);
    else
      report("prefs.json", "ok " + std::to_string(p.getInt("storm", 0)));
  } else {
    report("prefs.json", "missing");
  }
  (void)data;
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  sp::Log::setEchoToStderr(false);
  if (argc >= 4 && std::strcmp(argv[1], "--check") == 0) return check(argv[2], argv[3]);
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: save-storm DATA_DIR PERSISTENT_DIR [ROUNDS]\n"
                 "       save-storm --check DATA_DIR PERSISTENT_DIR\n");
    return 2;
  }
  return storm(argv[1], argv[2], argc > 3 ? std::atol(argv[3]) : 0);
}
