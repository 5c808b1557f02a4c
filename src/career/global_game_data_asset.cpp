#include "career/global_game_data_asset.h"

#include <span>

#include "career/saturating_add.h"
#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"

std::string GlobalGameDataAsset::filePath() {
  return sp::engine().paths().persistentDir() + "/" + kFileName;
}

void GlobalGameDataAsset::LoadData() {
  std::string path = filePath();
  if (!sp::files::exists(path)) return;
  auto bytes = sp::files::readBytes(path);
  std::size_t offset = 0;
  std::optional<std::int32_t> c, g;
  if (bytes) {
    std::span<const std::uint8_t> view(*bytes);
    c = sp::nrbf::readInt32Stream(view, offset);
    if (c) g = sp::nrbf::readInt32Stream(view, offset);
  }
  // The game never saves negative coins or gems (spending checks the balance first), so they are
  // damage, not a debt to show the player.
  const char* negative = !c || !g ? nullptr
                         : *c < 0 ? " (negative coins)"
                         : *g < 0 ? " (negative gems)"
                                  : nullptr;
  if (!c || !g || negative) {
    // Keep the unreadable file for inspection; the next save writes a fresh one.
    sp::log::error("Coins and gems file cannot be read", negative ? negative : "",
                   ", keeping it as ", kFileName, ".corrupt: ", path);
    sp::files::keepCorruptCopy(path);
    return;
  }
  if (offset < bytes->size())
    sp::log::warn("Coins and gems file has ", bytes->size() - offset,
                  " bytes after its two values; they are ignored");
  coins = *c;
  gems = *g;
}

bool GlobalGameDataAsset::SaveData() {
  std::vector<std::uint8_t> out;
  out.reserve(2 * sp::nrbf::kInt32StreamSize);
  sp::nrbf::appendInt32Stream(out, coins);
  sp::nrbf::appendInt32Stream(out, gems);
  if (!sp::files::writeAtomic(filePath(), out)) {
    sp::log::error("Coins and gems not saved");
    return false;
  }
  return true;
}

void GlobalGameDataAsset::ClearData() {
  coins = 0;
  gems = 0;
}

void GlobalGameDataAsset::AddToCoins(int coinsToAdd) {
  coins = addClamped(coins, coinsToAdd);
}

void GlobalGameDataAsset::AddToGems(int gemsToAdd) {
  gems = addClamped(gems, gemsToAdd);
}
