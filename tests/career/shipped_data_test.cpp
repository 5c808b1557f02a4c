// The shipped catalog and first game state read whole and hold what the game needs.
#include <gtest/gtest.h>

#include <set>

#include "career/global_data_handler.h"
#include "platform/core/log.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace {
sp::plist::Table readShipped(const std::string& name) {
  auto text = sp::files::readText(sp::files::join(sptest::sourceDataDir(), name));
  EXPECT_TRUE(text) << name;
  sp::plist::Table t;
  EXPECT_TRUE(sp::plist::parse(text.value_or(""), t, name));
  return t;
}
}  // namespace

TEST(ShippedData, FirstGameStateIsACompleteLoad) {
  sp::LogCapture log;
  auto t = readShipped("GameStateData.plist");
  std::string problem;
  EXPECT_TRUE(GlobalDataHandler::isCompleteGameState(t, &problem)) << problem;
  EXPECT_GT(t.get("money").asInteger(), 0);
  EXPECT_EQ(t.get("equippedCar").asString(), "vehicle_0");
  EXPECT_EQ(t.get("equippedRobot").asString(), "robot_0");
  EXPECT_TRUE(t.get("isBought").asTable()->contains("vehicle_0"));
  EXPECT_TRUE(t.get("isBought").asTable()->contains("robot_0"));
  EXPECT_EQ(t.get("unlockedLevels").asTable()->get("0-0").asString(), "true");
}

TEST(ShippedData, CatalogEntriesHaveTheirKindsAndStayWithinTen) {
  sp::LogCapture log;
  auto t = readShipped("StaticData.plist");
  auto cars = t.get("Cars").asTable()->get("allCars").asList();
  auto robots = t.get("Robots").asTable()->get("allRobots").asList();
  ASSERT_GE(cars->size(), 2u);
  ASSERT_LE(cars->size(), 10u);
  ASSERT_GE(robots->size(), 2u);
  ASSERT_LE(robots->size(), 10u);
  for (std::size_t i = 0; i < cars->size(); ++i) {
    const auto& e = *(*cars)[i].asTable();
    EXPECT_EQ(e.get("key").asString(), "vehicle_" + std::to_string(i));
    EXPECT_FALSE(e.get("name").asString().empty());
    for (const char* k : {"price", "speed", "grip", "acceleration"})
      EXPECT_NO_THROW(e.get(k).asInteger()) << k;
  }
  for (std::size_t i = 0; i < robots->size(); ++i) {
    const auto& e = *(*robots)[i].asTable();
    EXPECT_EQ(e.get("key").asString(), "robot_" + std::to_string(i));
    for (const char* k : {"price", "energy", "ammo", "fireRate", "speed"})
      EXPECT_NO_THROW(e.get(k).asInteger()) << k;
  }
  std::set<std::string> names;
  for (const auto& [section, levels] : *t.get("Levels").asTable()) {
    EXPECT_LE(levels.asTable()->size(), 10u);
    for (const auto& [level, entry] : *levels.asTable()) {
      const auto& e = *entry.asTable();
      names.insert(e.get("levelName").asString());
      EXPECT_NO_THROW(parseDecimalText(e.get("levelCost").asString(), "levelCost"));
      for (const char* k : {"levelReward", "levelAiNumber", "levelScoreRequired"})
        EXPECT_NO_THROW(e.get(k).asInteger()) << k;
    }
  }
  EXPECT_GE(names.size(), 2u);
  EXPECT_EQ(log.count("not found"), 0);
}
