#include <gtest/gtest.h>

#include "combat/combat_content.h"
#include "test_support.h"

namespace {

class CombatContentTest : public sptest::EngineTest {};

TEST_F(CombatContentTest, TheLevelsEntryOverTheDefaultOverTheBuiltInLineUp) {
  const std::string text = R"({
    "default": {"combat": {"soldiers": 5, "mechs": 1, "dragonHealth": 50}},
    "levels": [
      {"index": 2, "combat": {"mechs": 3, "turrets": 2, "maximumDragons": 4, "patrol": false}},
      {"index": 3, "combat": {"soldiers": "many", "turrets": -2, "mechs": 2.0}},
      {"index": 4, "combat": [1, 2]}
    ]})";
  struct Case {
    int level;
    int soldiers, mechs, turrets, dragons;
    bool patrol;
    float dragonHealth;
  };
  for (Case c : {Case{0, 5, 1, 0, 0, true, 50.f}, Case{2, 5, 3, 2, 4, false, 50.f},
                 Case{3, 5, 2, 0, 0, true, 50.f}, Case{4, 5, 1, 0, 0, true, 50.f}}) {
    SCOPED_TRACE(c.level);
    CombatTuning t = parseCombatTuning(text, "levels.json", c.level);
    EXPECT_EQ(t.soldiers, c.soldiers);
    EXPECT_EQ(t.mechs, c.mechs);
    EXPECT_EQ(t.turrets, c.turrets) << "counts below 0 mean none";
    EXPECT_EQ(t.maximumDragons, c.dragons);
    EXPECT_EQ(t.patrol, c.patrol);
    EXPECT_EQ(t.dragonHealth, c.dragonHealth);
    EXPECT_EQ(t.legacySoldiers, CombatTuning{}.legacySoldiers);
  }
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "soldiers: wrong kind"));
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, ".combat: not an object"));
}

TEST_F(CombatContentTest, ATornOrMissingFileLeavesTheBuiltInLineUp) {
  CombatTuning torn = parseCombatTuning("{\"default\": {\"comb", "levels.json", 0);
  EXPECT_EQ(torn.soldiers, CombatTuning{}.soldiers);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "not a JSON object"));
  CombatTuning missing = loadCombatTuning(dir->file("none.json"), 0);
  EXPECT_EQ(missing.mechs, CombatTuning{}.mechs);
}

}  // namespace
