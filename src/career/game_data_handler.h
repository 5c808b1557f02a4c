#pragma once
// Keeps a JSON copy of the secondary records in the preference "GameState": written from the
// designer data on the first run, read back (replacing it in memory) on later runs.
#include "career/game_data.h"
#include "platform/core/engine.h"

class GameDataHandler : public sp::Component {
  SP_COMPONENT(GameDataHandler)

 public:
  static constexpr const char* kPrefKey = "GameState";

  GameData gameData;

  // The stored instance; when none, the first handler in the loaded scenes, stored.
  static GameDataHandler* Instance();
  static void setInstance(GameDataHandler* handler);

 protected:
  void onCreate() override;

 private:
  sp::Routine load();
  sp::Routine save();
};
