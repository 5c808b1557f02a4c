#pragma once
// The player's saved game state: the live table parsed from "GameStateData.plist".
#include "career/hash_table_db.h"

class GameStateModel {
 public:
  // The same table object the data handler parsed and saves; none before the load.
  KeyedTable gameStateTable;
  // The table's "isBought" entry itself (not a copy), or none.
  KeyedTable boughtItemKeys;

  void initWithDic(const KeyedTable& inputHash);
  // The table; throws when no state was handed over yet.
  sp::plist::Table& table() const;
};
