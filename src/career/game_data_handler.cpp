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

sp::Routine GameDataHandler::save() {
  sp::prefs().setString(kPrefKey, gameDataToText(gameData));
  sp::log::info("Saved");
  sp::prefs().save();
  co_await sp::nextFrame();
}
