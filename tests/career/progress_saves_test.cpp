// Coins, gems and level progress reach the disk at the end of the frame that changed them, so a
// killed run keeps them; the data reset is not undone by the root's next save.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>

#include "career/data_deletion_script.h"
#include "platform/io/files.h"
#include "platform/io/nrbf_int32.h"
#include "root_fixture.h"

namespace {

class ProgressSaves : public roottest::RootTest {
 protected:
  // The coins and gems on disk, as the next start reads them.
  std::pair<int, int> coinsOnDisk() {
    auto bytes = sp::files::readBytes(GlobalGameDataAsset::filePath());
    if (!bytes) return {-1, -1};
    std::span<const std::uint8_t> view(*bytes);
    std::size_t at = 0;
    auto c = sp::nrbf::readInt32Stream(view, at);
    auto g = c ? sp::nrbf::readInt32Stream(view, at) : std::nullopt;
    return {c.value_or(-1), g.value_or(-1)};
  }
  // A fresh store from the file, as the next start reads it.
  sp::Prefs prefsOnDisk() {
    sp::Prefs p;
    p.load(engine->prefs().path());
    return p;
  }
};

TEST_F(ProgressSaves, ChangesAreWrittenAtTheEndOfTheFrameThatMadeThem) {
  buildRoot(5, false);
  engine->frame();
  EXPECT_FALSE(sp::files::exists(GlobalGameDataAsset::filePath()));  // nothing changed yet

  root->AddToCoins(25);
  root->AddToGems(2);
  EXPECT_EQ(coinsOnDisk(), std::make_pair(-1, -1));
  engine->frame();
  EXPECT_EQ(coinsOnDisk(), std::make_pair(25, 2));

  details->selectedLevelNumer = 2;
  details->UnlockNextLevel();
  details->levels[2].complete = true;
  engine->frame();
  auto p = prefsOnDisk();
  EXPECT_EQ(p.getInt("Locked3"), 1);
  EXPECT_EQ(p.getInt("Complete2"), 1);
  EXPECT_EQ(p.getInt("Locked4"), 0);

  // A frame without changes writes nothing.
  std::filesystem::remove(GlobalGameDataAsset::filePath());
  engine->frame();
  EXPECT_FALSE(sp::files::exists(GlobalGameDataAsset::filePath()));
}

// A preference integer past 32 bits is refused, not wrapped: level 3 stays locked.
TEST_F(ProgressSaves, ALockFlagPast32BitsLeavesTheLevelLocked) {
  ASSERT_TRUE(sp::files::writeAtomic(
      dir->file("prefs.json"),
      std::string(R"({"Locked1": {"int": 1}, "Locked3": {"int": 4294967297}})")));
  makeEngine();
  buildRoot(5, false);
  engine->frame();  // the root reads the store at its start
  EXPECT_FALSE(details->levels[1].locked);
  EXPECT_TRUE(details->levels[3].locked);
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Preference Locked3 = "));
  EXPECT_TRUE(sp::files::exists(dir->file("prefs.json.corrupt")));
}

TEST_F(ProgressSaves, TheDataResetClearsWhatTheRootHoldsSoTheQuitDoesNotUndoIt) {
  buildRoot(5, false);
  engine->frame();
  root->AddToCoins(500);
  details->levels[1].locked = false;
  details->levels[1].complete = true;
  root->tutorialCompleted();
  engine->frame();
  ASSERT_EQ(prefsOnDisk().getInt("Locked1"), 1);

  auto& reset = engine->activeScene()->createObject("Reset").addComponent<DataDeletionScript>();
  reset.globalData = data;
  reset.ClearData();
  EXPECT_TRUE(root->isTutorialLevel);
  EXPECT_TRUE(details->levels[1].locked);
  engine->frame();
  engine->shutdown();  // the quit path saves what the root holds

  auto p = prefsOnDisk();
  EXPECT_EQ(p.getInt("Locked1", 0), 0);
  EXPECT_EQ(p.getInt("Complete1", 0), 0);
  EXPECT_FALSE(p.hasKey("Tutorial"));
  EXPECT_EQ(coinsOnDisk(), std::make_pair(0, 0));
}

}  // namespace
