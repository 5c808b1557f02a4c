#include "career/game_state_model.h"

#include "platform/core/errors.h"
#include "platform/core/log.h"

void GameStateModel::initWithDic(const KeyedTable& inputHash) {
  gameStateTable = inputHash;
  boughtItemKeys = nullptr;
  TableValue bought = HashTableDB::getValueForKey(inputHash, "isBought");
  if (bought.is(sp::plist::Kind::Table))
    boughtItemKeys = bought.asTable();
  else if (!bought.isNone())
    sp::log::error("Game state \"isBought\" is ", sp::plist::kindName(bought.kind()),
                   ", not dict; no item counts as owned");
}

sp::plist::Table& GameStateModel::table() const {
  if (!gameStateTable) throw sp::MissingReference("gameStateTable", "game-state table");
  return *gameStateTable;
}
