// The city and level files: the shipped city's shape and points, the built-in fallback for a
// file that cannot be used, and entries of the wrong kind skipped.
#include <set>

#include "level/content/level_content.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace {

// The test framework builds a new fixture for each test, so each one starts with its own log
// capture.
class Content : public ::testing::Test {
 protected:
  sp::LogCapture log{sp::LogLevel::Debug};
};

TEST_F(Content, TheShippedCityIsAGridWithEveryPointOnAStreet) {
  const CityLayout city = loadCityLayout(sptest::sourceDataDir() + "/city/city.json");
  ASSERT_FALSE(city.builtIn);
  EXPECT_EQ(city.columns.size(), 12u);
  EXPECT_EQ(city.rows.size(), 12u);
  EXPECT_EQ(city.blocks.size(), 144u);
  EXPECT_EQ(city.roadWidth, 12.f);
  for (float s : city.columns) EXPECT_TRUE(s >= 30.f && s <= 50.f) << s;
  for (float s : city.rows) EXPECT_TRUE(s >= 30.f && s <= 50.f) << s;
  int parks = 0, plazas = 0, ramps = 0;
  // A set keeps distinct values only, so its size tells how varied the skyline is: more than 8
  // means at least nine different heights.
  std::set<float> heights;
  for (const auto& b : city.blocks) {
    // The comparison adds 1 when true and 0 when false.
    parks += b.kind == "park";
    plazas += b.kind == "plaza";
    ramps += static_cast<int>(b.ramps.size());
    for (const auto& bd : b.buildings) {
      heights.insert(bd.height);
      // Inside its block, off the sidewalk's outer edge.
      EXPECT_TRUE(b.contains(bd.x - bd.width / 2, bd.z - bd.depth / 2, 0.01f));
      // A building's x and z are its centre, so half the size either way gives two opposite
      // corners. For a box along the axes these two are enough. The 0.01 allows for rounding.
      EXPECT_TRUE(b.contains(bd.x + bd.width / 2, bd.z + bd.depth / 2, 0.01f));
    }
  }
  EXPECT_GT(parks, 5);
  EXPECT_GE(plazas, 5);
  EXPECT_GE(ramps, 5);
  EXPECT_GT(heights.size(), 8u);
  struct Group {
    const char* name;
    const std::vector<sp::Vec3>* points;
  };
  const Group groups[] = {{"relocation", &city.relocation},
                          {"playerSpawn", &city.playerSpawn},
                          {"pickupSpawn", &city.pickupSpawn},
                          {"enemyPlacements", &city.enemyPlacements}};
  for (const Group& g : groups) {
    SCOPED_TRACE(g.name);
    EXPECT_FALSE(g.points->empty());
    for (const auto& p : *g.points) {
      EXPECT_EQ(p.y, 0.f);
      // A null block means that no block covers the point, so it lies on a street. These points
      // are tested with a margin of 1, the traffic loops below with the default.
      EXPECT_EQ(city.blockAt(p.x, p.z, 1.f), nullptr) << p.x << ", " << p.z;
      EXPECT_TRUE(p.x > city.minX() && p.x < city.maxX() && p.z > city.minZ() && p.z < city.maxZ());
    }
  }
  ASSERT_FALSE(city.trafficLoops.empty());
  for (const auto& loop : city.trafficLoops)
    for (const auto& p : loop) EXPECT_EQ(city.blockAt(p.x, p.z), nullptr);
  EXPECT_GE(city.enemyPlacements.size(), 3u);
}

// Each case breaks one thing the parser cannot do without. The result must be the whole built-in
// city, and the log must name both the file and the reason. A size of -3 is dropped, which leaves
// the columns with no sizes at all.
TEST_F(Content, AFileThatCannotBeUsedGivesTheBuiltInCity) {
  struct Case {
    const char* name;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"not JSON", "{\"columns\": [30", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"no columns", R"({"rows": [30], "points": {"playerSpawn": [[0,0,0]]}})", "field columns"},
      {"no sizes", R"({"columns": [-3], "rows": [30], "points": {"playerSpawn": [[0,0,0]]}})",
       "field columns has no sizes"},
      {"no spawn", R"({"columns": [30], "rows": [30]})", "field points.playerSpawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so a message from an earlier case cannot satisfy this one; two cases
    // expect the same text.
    log.clear();
    // Starts as the opposite of the expected result, so the check proves that the parser wrote to
    // it.
    bool ok = true;
    CityLayout city = parseCityLayout(c.text, "town.json", ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(city.builtIn);
    EXPECT_EQ(city.blocks.size(), 1u);
    EXPECT_EQ(city.enemyPlacements.size(), 3u);
    EXPECT_TRUE(log.contains("town.json")) << c.logged;
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  }
  log.clear();
  // An unreadable path ends in the same fallback, with a message of its own.
  EXPECT_TRUE(loadCityLayout("/nonexistent/city.json").builtIn);
  EXPECT_TRUE(log.contains("/nonexistent/city.json: cannot be read"));
}

// Bad fields cost only themselves. The text width falls back to 12 and the text height to 10. Of
// three blocks one stays, since column 5 is outside a grid of two columns and the third is a
// string. Of three spawn points only the one with three numbers stays, and a relocation that is no
// list gives an empty one.
TEST_F(Content, AFieldOfTheWrongKindIsSkipped) {
  bool ok = false;
  CityLayout city = parseCityLayout(R"({
    "roadWidth": "wide", "columns": [30, 40], "rows": [30],
    "blocks": [{"col": 0, "row": 0, "buildings": [{"x": 1, "height": "tall"}, 7]},
               {"col": 5, "row": 0}, "block"],
    "points": {"playerSpawn": [[0, 0, 0], [1, 2], "here"], "relocation": 4}})",
                                    "town.json", ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(city.builtIn);
  EXPECT_EQ(city.roadWidth, 12.f);
  ASSERT_EQ(city.blocks.size(), 1u);
  ASSERT_EQ(city.blocks[0].buildings.size(), 1u);
  EXPECT_EQ(city.blocks[0].buildings[0].height, 10.f);
  EXPECT_EQ(city.playerSpawn.size(), 1u);
  EXPECT_TRUE(city.relocation.empty());
  // The logged indexes are positions in the file, not in the filtered result: blocks[2] is
  // reported although only one block is kept.
  for (const char* field :
       {"field roadWidth", "blocks[0].buildings[0].height", "blocks[0].buildings[1]",
        "outside the grid", "blocks[2]", "points.playerSpawn[1]", "points.relocation"})
    EXPECT_TRUE(log.contains(field)) << field;
}

TEST_F(Content, LevelTuningLayersTheEntryOverTheDefaultOverTheBuiltIn) {
  const char* text = R"({
    "default": {"maximumEnemiesEnabledAtATime": 4, "careerObjective": "default goal",
                "robotPresets": [["robot", "mech"]], "switches": {"rain": true, "x": 3},
                "winBy": "mission"},
    "levels": [{"index": 2, "maximumEnemiesEnabledAtATime": "many", "flight": true,
                "careerObjective": "level three", "winBy": "luck"}, 5]})";
  bool ok = false;
  LevelTuning two = parseLevelTuning(text, "levels.json", 2, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(two.index, 2);
  EXPECT_EQ(two.maximumEnemiesEnabledAtATime, 4);  // the entry's text skipped
  EXPECT_TRUE(two.flight);
  EXPECT_EQ(two.careerObjective, "level three");
  EXPECT_EQ(two.robotPresets, (std::vector<std::vector<std::string>>{{"robot", "mech"}}));
  EXPECT_EQ(two.switches, (std::map<std::string, bool>{{"rain", true}}));
  EXPECT_TRUE(log.contains("Level data: levels.json: field maximumEnemiesEnabledAtATime skipped"));
  // Only "score" and "mission" win a level; anything else keeps what lay under it.
  EXPECT_EQ(two.winBy, "mission");
  EXPECT_TRUE(log.contains("field winBy skipped"));
  LevelTuning other = parseLevelTuning(text, "levels.json", 7, ok);
  EXPECT_EQ(other.index, -1);
  EXPECT_FALSE(other.flight);
  EXPECT_EQ(other.careerObjective, "default goal");
  EXPECT_EQ(other.aiSpawningRepeatRate, 4.f);
  EXPECT_EQ(other.winBy, "mission");
  LevelTuning broken = parseLevelTuning("nope", "levels.json", 0, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(broken.maximumEnemiesEnabledAtATime, 3);
  EXPECT_EQ(broken.placedEnemies.size(), 3u);
  // The shipped file reads cleanly for every career level; each opens with robots placed
  // and names a mission of its own.
  log.clear();
  for (int i = 0; i < 10; ++i) {
    LevelTuning t = loadLevelTuning(sptest::sourceDataDir() + "/levels/levels.json", i);
    EXPECT_EQ(t.index, i);
    EXPECT_GE(t.placedEnemies.size(), 2u);
    EXPECT_FALSE(t.mission.empty()) << "level " << i + 1;
  }
  EXPECT_FALSE(log.contains("skipped"));
}

}  // namespace
