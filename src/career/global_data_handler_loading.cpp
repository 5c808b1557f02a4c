// The loading run of GlobalDataHandler: the first-run copy of the game state, the game-state
// parse (with the recoveries from a torn or incomplete file), and the catalog.
//
// Frames, as the caller sees them (a path with "://" adds the frames of its download):
//   first run only: the copy ends one frame after it is written;
//   the state parse: one frame; cars, robots, levels: one frame each; one more frame;
//   then 5 s of game time, after which loadingBarValue is 1 and the run ends.
// A caller waiting from a routine started before the run resumes in the frame after the run
// ends, since the run is resumed after it within each frame.
#include <stdexcept>

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "platform/core/state_dump.h"
#include "platform/io/files.h"
#include "platform/net/web_request.h"

namespace {
bool isAddress(const std::string& path) {
  return path.find("://") != std::string::npos;
}

// A file of the shipped, read-only data that does not load: the run stops and names it.
struct ShippedDataFailure : std::runtime_error {
  ShippedDataFailure(std::string fileName, const std::string& why)
      : std::runtime_error(fileName + " " + why), file(std::move(fileName)) {}
  std::string file;
};
}  // namespace

namespace {
std::vector<std::pair<std::string, GlobalDataHandler::ShippedFileCheck>>& shippedFileChecks() {
  static std::vector<std::pair<std::string, GlobalDataHandler::ShippedFileCheck>> checks;
  return checks;
}
}  // namespace

void GlobalDataHandler::addShippedFileCheck(std::string file, ShippedFileCheck check) {
  for (auto& [f, c] : shippedFileChecks())
    if (f == file) {
      c = std::move(check);
      return;
    }
  shippedFileChecks().emplace_back(std::move(file), std::move(check));
}

void GlobalDataHandler::checkShippedFiles() {
  // Those files are read from a folder only; behind an address the level uses its built-in
  // data, as it always has.
  if (isAddress(engine().paths().dataDir())) return;
  for (const auto& [file, check] : shippedFileChecks()) {
    const std::string path = engine().paths().dataFile(file);
    // A shipped file gone is as damaged as a torn one: the built-in data would play another
    // game than the one installed.
    if (!sp::files::exists(path)) throw ShippedDataFailure(file, "is missing");
    auto text = sp::files::readText(path);
    if (!text) throw ShippedDataFailure(file, "could not be read");
    if (std::string why = check(*text, path); !why.empty())
      throw ShippedDataFailure(file, "does not load: " + why);
  }
}

sp::Routine GlobalDataHandler::initGlobalDataHandler() {
  if (!loadingStarted_) {
    loadingStarted_ = true;
    loadingRoutine_ = startRoutine(loadingRun());
  }
  return waitForLoading(sp::Ref<GlobalDataHandler>(this));
}

sp::Routine GlobalDataHandler::waitForLoading(sp::Ref<GlobalDataHandler> handler) {
  auto over = [handler] {
    GlobalDataHandler* h = handler.get();
    return !h || h->loadingEnded_ || !h->isRoutineRunning(h->loadingRoutine_);
  };
  if (over()) co_return;
  // Awaiters that hold shared state stay in named locals: a temporary in a co_await
  // expression is destroyed twice by this compiler.
  auto ended = sp::waitUntil(over);
  co_await ended;
}

sp::Routine GlobalDataHandler::loadingRun() {
  try {
    co_await loadingSteps();
  } catch (const ShippedDataFailure& e) {
    loadingFailure_ = e.what();
    loadingFailedFile_ = e.file;
    sp::log::error("Loading stopped: ", e.what());
  } catch (const std::exception& e) {
    loadingFailure_ = e.what();
    sp::log::error("Loading stopped: ", e.what());
  } catch (...) {
    loadingFailure_ = "an unknown error";
    sp::log::error("Loading stopped on an unknown error");
  }
  loadingEnded_ = true;
}

sp::Routine GlobalDataHandler::loadingSteps() {
  const std::string path = gameStatePath();
  gameStateTable = sp::plist::Table::make();
  if (!sp::files::exists(path)) co_await copyGameStateFileToPersistentData();
  co_await parseGameStateData();
  if (gameStateOutcome_ == "unusable")
    throw ShippedDataFailure(gameStateFileName, "(the shipped first copy) does not load");
  GlobalGameManager::root().gameStateController->stateModel->initWithDic(gameStateTable);
  loadingBarValue = 0.75f;
  co_await parseStaticData();
  checkShippedFiles();
  GlobalGameManager::root().SelectEquippedItems();
  co_await sp::nextFrame();
  isReady = true;
  co_await sp::wait(5.0);
  loadingBarValue = 1.f;
  if (myDelegate) myDelegate();
}

sp::Routine GlobalDataHandler::readSource(std::string path, SourcePtr out) {
  out->ok = false;
  out->bytes.clear();
  if (isAddress(path)) {
    auto req = sp::net::webGet(path);
    auto done = sp::net::untilDone(req);
    co_await done;
    if (req->succeeded()) {
      out->ok = true;
      out->bytes = req->bytes();
    } else {
      sp::log::error("Could not fetch ", path, ": ", sp::net::webResultName(req->result()),
                     req->responseCode() ? " (status " + std::to_string(req->responseCode()) + ")"
                                         : std::string(),
                     req->error().empty() ? "" : " " + req->error());
    }
    co_return;
  }
  if (auto bytes = sp::files::readBytes(path)) {
    out->ok = true;
    out->bytes = std::move(*bytes);
  } else {
    sp::log::error("Could not read ", path);
  }
}

sp::Routine GlobalDataHandler::copyGameStateFileToPersistentData() {
  const std::string source = shippedGameStatePath();
  auto fetched = std::make_shared<Source>();
  co_await readSource(source, fetched);
  // Only a whole copy is written, and atomically: a failed read leaves no file behind.
  if (fetched->ok) {
    if (sp::files::writeAtomic(gameStatePath(), fetched->bytes))
      sp::log::info("Game state copied from ", source);
  } else {
    sp::log::error("The first copy of the game state was not made");
  }
  co_await sp::nextFrame();
}

sp::Routine GlobalDataHandler::parseGameStateData() {
  co_await readStateData(gameStatePath());
}

sp::Routine GlobalDataHandler::readStateData(std::string filePath) {
  auto fetched = std::make_shared<Source>();
  co_await readSource(filePath, fetched);
  GameStateRead result = GameStateRead::NotParsed;
  if (fetched->ok)
    result = readGameStateText(std::string(fetched->bytes.begin(), fetched->bytes.end()));
  switch (result) {
    case GameStateRead::Loaded:
      gameStateOutcome_ = "loaded";
      break;
    case GameStateRead::NotParsed:
      co_await recoverTornGameState(filePath);
      break;
    case GameStateRead::Incomplete:
      repairGameStateKeys(filePath);
      break;
  }
  co_await sp::nextFrame();
}

// The file does not read whole: keep it beside for inspection and start again from the
// shipped copy, rather than stopping on the splash or overwriting the file with a half table.
sp::Routine GlobalDataHandler::recoverTornGameState(std::string filePath) {
  if (!isAddress(filePath) && sp::files::exists(filePath)) {
    sp::log::error("Game state ", filePath, " does not parse whole; kept beside as ",
                   gameStateFileName, kCorruptSuffix, " and the shipped first copy is taken again");
    sp::files::keepCorruptCopy(filePath);  // an older incident's copy moves to a numbered name
  } else {
    sp::log::error("Game state ", filePath,
                   " could not be read; the shipped first copy is taken again");
  }
  gameStateTable = sp::plist::Table::make();
  co_await copyGameStateFileToPersistentData();
  auto fetched = std::make_shared<Source>();
  co_await readSource(gameStatePath(), fetched);
  GameStateRead again = GameStateRead::NotParsed;
  if (fetched->ok) {
    gameStateTable = sp::plist::Table::make();
    again = readGameStateText(std::string(fetched->bytes.begin(), fetched->bytes.end()));
  }
  if (again == GameStateRead::Loaded) {
    gameStateOutcome_ = "recovered from shipped copy";
  } else {
    gameStateOutcome_ = "unusable";
    sp::log::error("The shipped game state does not load either; loading cannot go on");
  }
}

// The file reads whole but lacks a required key (or holds one of another kind), or holds an
// entry the catalog step cannot read: keep a copy beside, take just those keys and entries from
// the shipped copy (an entry the shipped copy lacks is dropped), keep everything else the
// player has.
void GlobalDataHandler::repairGameStateKeys(const std::string& filePath) {
  const bool keysMissing = !hasRequiredKeys(*gameStateTable);
  sp::log::error("Game state ", filePath,
                 keysMissing ? " misses required keys" : " holds entries that do not read",
                 "; kept beside as ", gameStateFileName, kCorruptSuffix,
                 " and they are taken from the shipped first copy");
  if (!isAddress(filePath)) sp::files::keepCorruptCopy(filePath, true);
  auto shippedText = isAddress(shippedGameStatePath())
                         ? std::optional<std::string>()
                         : sp::files::readText(shippedGameStatePath());
  KeyedTable shipped = sp::plist::Table::make();
  if (!shippedText || !sp::plist::parse(*shippedText, *shipped, gameStateFileName) ||
      !isCompleteGameState(*shipped)) {
    gameStateOutcome_ = "unusable";
    sp::log::error("The shipped game state cannot mend it; loading cannot go on");
    return;
  }
  std::string taken;
  for (const auto& [key, kind] : requiredGameStateKeys()) {
    const TableValue* mine = gameStateTable->find(key);
    if (mine && mine->is(kind)) continue;
    gameStateTable->set(key, *shipped->find(key));
    taken += taken.empty() ? key : std::string(", ") + key;
  }
  if (!taken.empty()) sp::log::warn("Game state keys taken from the shipped copy: ", taken);
  for (const BadEntry& bad : badGameStateEntries(*gameStateTable)) {
    const KeyedTable& mine = gameStateTable->find(bad.section)->asTable();
    const TableValue* theirs = shipped->find(bad.section)->asTable()->find(bad.key);
    if (theirs) {
      mine->set(bad.key, *theirs);
      sp::log::warn("Game state entry ", bad.section, "/", bad.key, " ", bad.problem,
                    "; taken from the shipped copy");
    } else {
      mine->remove(bad.key);
      sp::log::warn("Game state entry ", bad.section, "/", bad.key, " ", bad.problem,
                    "; dropped (the shipped copy has none)");
    }
  }
  if (confirmGameStateLoaded()) {
    gameStateOutcome_ = keysMissing ? "repaired keys" : "repaired entries";
    saveGameState(gameStateTable);
  } else {
    gameStateOutcome_ = "unusable";
  }
}

sp::Routine GlobalDataHandler::parseStaticData() {
  co_await readStaticData(staticDataPath());
}

sp::Routine GlobalDataHandler::readStaticData(std::string filePath) {
  KeyedTable catalog = sp::plist::Table::make();
  auto fetched = std::make_shared<Source>();
  co_await readSource(filePath, fetched);
  if (!fetched->ok) throw ShippedDataFailure(staticDataFileName, "could not be read");
  if (!sp::plist::parse(std::string(fetched->bytes.begin(), fetched->bytes.end()), *catalog,
                        staticDataFileName))
    throw ShippedDataFailure(staticDataFileName, "does not read as a property list");
  // A catalog that reads but lacks a list or holds a wrong kind stops the run the same way.
  try {
    co_await parseCarModels(HashTableDB::getValueForKey(catalog, "Cars").asTable());
    co_await parseRobotModels(HashTableDB::getValueForKey(catalog, "Robots").asTable());
    co_await parseLevelModels(HashTableDB::getValueForKey(catalog, "Levels").asTable());
    checkCatalogFields();
  } catch (const ShippedDataFailure&) {
    throw;
  } catch (const std::exception& e) {
    throw ShippedDataFailure(staticDataFileName, std::string("does not load: ") + e.what());
  }
}

sp::Routine GlobalDataHandler::parseCarModels(KeyedTable table) {
  addCarModels(table);
  co_await sp::nextFrame();
}

sp::Routine GlobalDataHandler::parseRobotModels(KeyedTable table) {
  addRobotModels(table);
  co_await sp::nextFrame();
}

sp::Routine GlobalDataHandler::parseLevelModels(KeyedTable table) {
  addLevelModels(table);
  co_await sp::nextFrame();
}

void GlobalDataHandler::addLoadingDumpSection() {
  engine().stateDump().offer("loading", *this);
}
