#include "diagnostics/root_dump_sections.h"

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "career/global_gift_manager.h"
#include "platform/core/state_dump.h"

namespace {
constexpr const char* kNotLoaded = "not loaded";

template <class F>
nlohmann::json safely(F&& fn) {
  try {
    return fn();
  } catch (const std::exception& e) {
    return nlohmann::json{{"error", e.what()}};
  }
}

nlohmann::json keysOf(const KeyedTable& t) {
  nlohmann::json out = nlohmann::json::array();
  if (t)
    for (const auto& entry : *t) out.push_back(entry.first);
  return out;
}

nlohmann::json textOrNull(const sp::plist::Table& t, const char* key) {
  const TableValue* v = t.find(key);
  if (!v) return nullptr;
  return v->describe();
}

template <class Factory>
nlohmann::json dumpItems(const std::shared_ptr<Factory>& factory) {
  if (!factory || factory->allCarModelControllers.empty()) return kNotLoaded;
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, c] : factory->allCarModelControllers)
    out.push_back({{"key", key}, {"name", c->displayName()}, {"owned", c->getIfBought()}});
  return out;
}
}  // namespace

nlohmann::json dumpRootSelection(const GlobalGameManager& root) {
  return safely([&]() -> nlohmann::json {
    const auto& d = root.levelDetails;
    if (!d) return "no level details";
    return {{"selectedLevelNumer", d->selectedLevelNumer},
            {"selectedModeType", static_cast<int>(d->selectedModeType)},
            {"selectedCarIndex", d->selectedCarIndex},
            {"selectedRobotIndex", d->selectedRobotIndex},
            {"scoreToCollect", d->scoreToCollect},
            {"selectedLevel", root.selectedLevel},
            {"isTutorialLevel", root.isTutorialLevel}};
  });
}

nlohmann::json dumpCoinsAndGems(const GlobalGameManager& root) {
  if (!root.globalData) return "no coins-and-gems asset";
  return {{"coins", root.globalData->coins}, {"gems", root.globalData->gems}};
}

nlohmann::json dumpLevelDetails(const GlobalGameManager& root) {
  if (!root.levelDetails) return "no level details";
  nlohmann::json out = nlohmann::json::array();
  for (const auto& l : root.levelDetails->levels)
    out.push_back({{"levelID", l.levelID}, {"locked", l.locked}, {"complete", l.complete}});
  return out;
}

nlohmann::json dumpGameState(const GlobalGameManager& root) {
  return safely([&]() -> nlohmann::json {
    if (!root.gameStateController || !root.gameStateController->stateModel ||
        !root.gameStateController->stateModel->gameStateTable)
      return kNotLoaded;
    const sp::plist::Table& t = *root.gameStateController->stateModel->gameStateTable;
    nlohmann::json unlocked = nlohmann::json::object();
    if (const TableValue* u = t.find("unlockedLevels"); u && u->is(sp::plist::Kind::Table))
      for (const auto& [k, v] : *u->asTable()) unlocked[k] = v.describe();
    const TableValue* bought = t.find("isBought");
    return {{"money", textOrNull(t, "money")},
            {"fuel", textOrNull(t, "fuel")},
            {"isBought", bought && bought->is(sp::plist::Kind::Table) ? keysOf(bought->asTable())
                                                                      : nlohmann::json(nullptr)},
            {"equippedCar", textOrNull(t, "equippedCar")},
            {"equippedRobot", textOrNull(t, "equippedRobot")},
            {"unlockedLevels", unlocked}};
  });
}

nlohmann::json dumpCatalog(const GlobalGameManager& root) {
  return safely([&]() -> nlohmann::json {
    nlohmann::json levels = kNotLoaded;
    if (root.levelFactory && !root.levelFactory->allLevelModelControllers.empty()) {
      levels = nlohmann::json::array();
      for (const auto& [key, c] : root.levelFactory->allLevelModelControllers)
        levels.push_back({{"key", key}, {"unlocked", c->getIfUnlocked()}});
    }
    return {{"cars", dumpItems(root.carFactory)},
            {"robots", dumpItems(root.robotFactory)},
            {"levels", levels}};
  });
}

nlohmann::json dumpLoading(const GlobalDataHandler& h) {
  return nlohmann::json{{"isReady", h.isReady},
                        {"loadingBarValue", h.loadingBarValue},
                        {"started", h.loadingStarted()},
                        {"ended", h.loadingEnded()},
                        {"gameState", h.gameStateOutcome()},
                        {"failure", h.loadingFailure()}};
}

nlohmann::json dumpGift(const GlobalGiftManager& g) {
  sp::SceneObject* c = g.canvas.get();
  return nlohmann::json{{"open", c && c->activeSelf()},
                        {"currentGiftIndex", g.currentGiftIndex},
                        {"startTimer", g.startTimer},
                        {"timerValue", g.timerValue}};
}
