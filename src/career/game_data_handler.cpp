#include "career/game_data_handler.h"

namespace {
struct GameDataHandlerState {
  sp::Ref<GameDataHandler> instance;
};
sp::PerEngine<GameDataHandlerState> state;
}  // namespace

GameDataHandler* GameDataHandler::Instance() {
  if (GameDataHandler* h = state->instance.get()) return h;
  GameDataHandler* found = sp::engine().findObjectOfType<GameDataHandler>();
  state->instance = found;
  return found;
}

void GameDataHandler::setInstance(GameDataHandler* handler) {
  state->instance = handler;
}

void GameDataHandler::onCreate() {
  if (sp::prefs().hasKey(kPrefKey))
    startRoutine(load());
  else
    startRoutine(save());
}

sp::Routine GameDataHandler::load() {
  std::string text = sp::prefs().getString(kPrefKey);
  try {
    gameData = gameDataFromText(text);
  } catch (const std::exception& e) {
    // The stored text stays as it is; the designer data is used this run.
    sp::log::error("Stored GameState cannot be read, keeping the designer data: ", e.what());
  }
  co_await sp::nextFrame();
}

void GameDataHandler::store() {
  sp::prefs().setString(kPrefKey, gameDataToText(gameData));
  sp::prefs().save();
}

namespace {
void copyBikeUnlocks(const std::vector<BikeModel>& from, std::vector<BikeModel>& to) {
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
    if (!from[i].isLocked) to[i].isLocked = false;
}
}  // namespace

bool GameDataHandler::keepBikeUnlocks(const std::vector<BikeModel>& bikes) {
  if (GameDataHandler* h = Instance()) {
    copyBikeUnlocks(bikes, h->gameData.data.bikeModel);
    h->store();
    return true;
  }
  if (!sp::prefs().hasKey(kPrefKey)) {
    sp::log::warn("No stored GameState to keep the bike unlocks in");
    return false;
  }
  try {
    GameData stored = gameDataFromText(sp::prefs().getString(kPrefKey));
    copyBikeUnlocks(bikes, stored.data.bikeModel);
    sp::prefs().setString(kPrefKey, gameDataToText(stored));
    sp::prefs().save();
    return true;
  } catch (const std::exception& e) {
    sp::log::warn("Stored GameState cannot be read, the bike unlocks are not kept: ", e.what());
    return false;
  }
}

sp::Routine GameDataHandler::save() {
  store();
  sp::log::info("Saved");
  co_await sp::nextFrame();
}
