#pragma once
// Resets the saved progress (bound to a button by the designer): every preference, the coins
// and gems file and the asset's counts. The game-state file is left alone.
#include <memory>

#include "career/global_game_data_asset.h"
#include "platform/core/engine.h"

class DataDeletionScript : public sp::Component {
  SP_COMPONENT(DataDeletionScript)

 public:
  std::shared_ptr<GlobalGameDataAsset> globalData;

  void ClearData();
};
