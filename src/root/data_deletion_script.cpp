#include "root/data_deletion_script.h"

#include "platform/core/errors.h"
#include "platform/io/files.h"

void DataDeletionScript::ClearData() {
  sp::prefs().deleteAll();
  sp::prefs().save();
  sp::files::removeFile(GlobalGameDataAsset::filePath());
  if (!globalData) throw sp::MissingReference("globalData", "GlobalGameDataAsset");
  globalData->coins = 0;
  globalData->gems = 0;
}
