#include <gtest/gtest.h>

#include <limits>

#include "career/global_game_data_asset.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "test_support.h"

class CoinsAndGems : public sptest::EngineTest {
 protected:
  std::string path() { return dir->file("GlobalDataFile.file"); }
  std::vector<std::uint8_t> twoValues(int coins, int gems) {
    std::vector<std::uint8_t> b;
    sp::nrbf::appendInt32Stream(b, coins);
    sp::nrbf::appendInt32Stream(b, gems);
    return b;
  }
};

TEST_F(CoinsAndGems, SaveWritesTheTwoStreamsCoinsFirst) {
  GlobalGameDataAsset a;
  a.coins = 2500;
  a.gems = 40;
  ASSERT_TRUE(a.SaveData());
  EXPECT_EQ(GlobalGameDataAsset::filePath(),
            engine->paths().persistentDir() + "/GlobalDataFile.file");
  EXPECT_EQ(*sp::files::readBytes(path()), twoValues(2500, 40));
  GlobalGameDataAsset b;
  b.LoadData();
  EXPECT_EQ(b.coins, 2500);
  EXPECT_EQ(b.gems, 40);
}

TEST_F(CoinsAndGems, NoFileKeepsTheCounts) {
  GlobalGameDataAsset a;
  a.coins = 5;
  a.gems = 6;
  a.LoadData();
  EXPECT_EQ(a.coins, 5);
  EXPECT_EQ(a.gems, 6);
  EXPECT_FALSE(log->contains(sp::LogLevel::Error, "cannot be read"));
}

TEST_F(CoinsAndGems, AnUnreadableFileIsKeptBesideAndTheCountsStay) {
  auto good = twoValues(10, 20);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"one stream only", std::vector<std::uint8_t>(good.begin(), good.begin() + 54)},
      {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100)},
      {"text", {'1', '0', '0', '\n'}},
      // The game never saves negative coins or gems: a file that holds them is damaged.
      {"negative coins", twoValues(-500, 20)},
      {"INT_MIN coins", twoValues(std::numeric_limits<std::int32_t>::min(), 20)},
      {"negative gems", twoValues(10, -40)},
      {"INT_MIN gems", twoValues(10, std::numeric_limits<std::int32_t>::min())},
  };
  auto wrongClass = good;
  wrongClass[30] = 'X';  // "System.Xnt32"
  cases.push_back({"wrong class", wrongClass});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->clear();
    ASSERT_TRUE(sp::files::writeAtomic(path() + ".corrupt", std::string("older")));
    ASSERT_TRUE(sp::files::writeAtomic(path(), c.bytes));
    GlobalGameDataAsset a;
    a.coins = 3;
    a.gems = 4;
    a.LoadData();
    EXPECT_EQ(a.coins, 3);
    EXPECT_EQ(a.gems, 4);
    EXPECT_TRUE(log->contains(sp::LogLevel::Error, "cannot be read"));
    EXPECT_FALSE(sp::files::exists(path()));
    EXPECT_EQ(*sp::files::readBytes(path() + ".corrupt"), c.bytes);  // replaced the older one
    // The next save writes a fresh file and leaves the kept one alone.
    ASSERT_TRUE(a.SaveData());
    EXPECT_EQ(*sp::files::readBytes(path()), twoValues(3, 4));
    EXPECT_EQ(*sp::files::readBytes(path() + ".corrupt"), c.bytes);
  }
}

TEST_F(CoinsAndGems, BytesAfterTheSecondStreamAreIgnoredWithAWarning) {
  auto bytes = twoValues(7, 8);
  bytes.push_back(0xAB);
  ASSERT_TRUE(sp::files::writeAtomic(path(), bytes));
  GlobalGameDataAsset a;
  a.LoadData();
  EXPECT_EQ(a.coins, 7);
  EXPECT_EQ(a.gems, 8);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "1 bytes after its two values"));
  EXPECT_TRUE(sp::files::exists(path()));
}

TEST_F(CoinsAndGems, AdditionsAreUnboundedButHeldAtThe32BitLimits) {
  GlobalGameDataAsset a;
  a.AddToCoins(200);
  a.AddToCoins(-300);
  EXPECT_EQ(a.coins, -100);
  a.AddToGems(std::numeric_limits<std::int32_t>::max());
  a.AddToGems(1);
  EXPECT_EQ(a.gems, std::numeric_limits<std::int32_t>::max());
  a.AddToCoins(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(a.coins, std::numeric_limits<std::int32_t>::min());
  a.ClearData();
  EXPECT_EQ(a.coins, 0);
  EXPECT_EQ(a.gems, 0);
  EXPECT_FALSE(sp::files::exists(path()));
}
