#pragma once
// The coins and gems of the currency display, a designer-made data asset with its own file
// "GlobalDataFile.file" in the persistent folder: two boxed-Int32 binary streams, coins then
// gems. Read once at start, written at each pause and at quit.
#include <string>

class GlobalGameDataAsset {
 public:
  static constexpr const char* kFileName = "GlobalDataFile.file";

  int coins = 0;
  int gems = 0;

  // When the file exists, coins then gems from it. A file that cannot be read is logged and
  // kept beside as "GlobalDataFile.file.corrupt"; the counts then stay as they are.
  void LoadData();
  // Writes the file (atomically, replacing the old one); a failed write is logged.
  bool SaveData();
  void ClearData();
  void AddToCoins(int coinsToAdd);
  void AddToGems(int gemsToAdd);

  static std::string filePath();
};
