#include "career/data_deletion_script.h"

#include "career/global_game_manager.h"
#include "platform/core/errors.h"
#include "platform/io/files.h"

void DataDeletionScript::ClearData() {
  sp::prefs().deleteAll();
  sp::prefs().save();
  sp::files::removeFile(GlobalGameDataAsset::filePath());
  if (!globalData) throw sp::MissingReference("globalData", "GlobalGameDataAsset");
  globalData->coins = 0;
  globalData->gems = 0;
  // The root holds level flags and the tutorial flag in memory, and writes them back at the
  // next save: clear them too, or the reset is undone at quit.
  if (GlobalGameManager* root = GlobalGameManager::Instance()) {
    root->ClearData();
    root->isTutorialLevel = true;
  }
}
