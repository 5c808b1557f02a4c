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

  // Writes `gameData` to the preference now.
  void store();
  // Marks the bikes unlocked in `bikes` unlocked in the stored records too (the handler's, or
  // the preference's once the first scene has gone), so a bought bike is kept for the next run.
  // False (logged) when there are no readable records to keep them in.
  static bool keepBikeUnlocks(const std::vector<BikeModel>& bikes);

 protected:
  void onCreate() override;

 private:
  sp::Routine load();
  sp::Routine save();
};
