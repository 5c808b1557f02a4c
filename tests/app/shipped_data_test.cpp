// Shipped data with hostile numbers and kinds: the start stops naming the file (and the field
// in the log) with status 1, where it used to go on with built-in data, crash in the
// navigation build or run out of memory.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "platform/io/plist.h"
#include "run_game.h"
#include "test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ShippedFiles : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::string data() const { return dir.file("data"); }
  sptest::GameRun start() {
    fs::remove_all(dir.file("persist"));
    return sptest::runGame({"--headless", "--persistent-dir", dir.file("persist"), "--data-dir",
                            data(), "--until-scene", "MainMenu"});
  }
  void SetUp() override { fs::copy(sptest::sourceDataDir(), data(), fs::copy_options::recursive); }
};

TEST_F(ShippedFiles, AFieldOutOfItsKindOrRangeStopsTheStartNamingTheFile) {
  struct Case {
    const char* file;
    const char* pointer;
    json value;
    const char* field;  // as the log names it
  };
  const Case cases[] = {
      {"city/city.json", "/roadWidth", 500, "roadWidth: out of range"},
      {"city/city.json", "/roadWidth", 1e300, "roadWidth: wrong kind"},
      {"city/city.json", "/columns/0", 4294967297.0, "columns[0]: not a positive size"},
      {"city/city.json", "/sidewalkWidth", "wide", "sidewalkWidth: wrong kind"},
      {"city/city.json", "/blocks/0/buildings/0/x", -1e300, "buildings[0].x: wrong kind"},
      {"city/city.json", "/blocks/0/buildings/0/height", 1e30, "height: out of range"},
      {"city/arena.json", "/points/playerSpawn/0", json::array({1e300, 0, 0}),
       "points.playerSpawn[0]: not a point"},
      {"city/life.json", "/civiliansPerArea", 100000, "civiliansPerArea: out of range"},
      {"city/life.json", "/maxCivilianAreas", 4294967297LL, "maxCivilianAreas: wrong kind"},
      {"city/life.json", "/traffic/maxCars", 1e9, "traffic.maxCars: out of range"},
      {"levels/levels.json", "/default/maximumEnemiesEnabledAtATime", 1e300,
       "maximumEnemiesEnabledAtATime: wrong kind"},
      {"levels/levels.json", "/default/combat", json{{"soldiers", 100000}},
       "combat.soldiers: out of range"},
      {"levels/arena.json", "/default/placedEnemies/0/point", 4294967297LL,
       "placedEnemies[0].point: wrong kind"},
      {"levels/missions.json", "/levelTime", -5, "levelTime: out of range"},
      {"levels/missions.json", "/groups/0/missions/0/targets", "many", "targets: wrong kind"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    fs::remove_all(data());
    SetUp();
    const std::string path = data() + "/" + c.file;
    json doc = json::parse(*sp::files::readText(path));
    doc[json::json_pointer(c.pointer)] = c.value;
    ASSERT_TRUE(sp::files::writeAtomic(path, doc.dump()));
    auto r = start();
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(std::string("The game cannot start: ") + c.file + " does not load"),
              std::string::npos)
        << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(c.field), std::string::npos) << r.output.substr(0, 3000);
  }
}

TEST_F(ShippedFiles, ATornFileStopsTheStartAndTheShippedOnesStartClean) {
  auto r = start();
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 3000);
  EXPECT_EQ(r.output.find("skipped"), std::string::npos) << r.output.substr(0, 3000);
  for (const char* f : {"city/city.json", "levels/missions.json"}) {
    SCOPED_TRACE(f);
    fs::remove_all(data());
    SetUp();
    ASSERT_TRUE(sp::files::writeAtomic(data() + "/" + f, std::string("{\"columns\": [1, 2")));
    r = start();
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(std::string("The game cannot start: ") + f +
                            " does not load: not a JSON object"),
              std::string::npos)
        << r.output.substr(0, 3000);
  }
}

// A shipped file that is not there used to start on built-in data (another game than the one
// installed); it stops the start as a torn one does, naming the file.
TEST_F(ShippedFiles, AMissingFileStopsTheStartNamingIt) {
  for (const char* f : {"city/city.json", "city/arena.json", "city/life.json", "levels/levels.json",
                        "levels/arena.json", "levels/missions.json"}) {
    SCOPED_TRACE(f);
    fs::remove_all(data());
    SetUp();
    ASSERT_TRUE(fs::remove(data() + "/" + f));
    auto r = start();
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(std::string("The game cannot start: ") + f + " is missing"),
              std::string::npos)
        << r.output.substr(0, 3000);
  }
}

// A real where an integer is expected: loading used to report ready and the garage never
// opened (exit 0). The loading check reads every catalog field with its kind.
TEST_F(ShippedFiles, AWrongKindInTheCatalogStopsTheStartNamingFileAndKey) {
  struct Case {
    const char* list;
    const char* item;
    const char* key;
  };
  for (const Case c : {Case{"Cars", "allCars", "price"}, Case{"Robots", "allRobots", "fireRate"},
                       Case{"Cars", "allCars", "grip"}}) {
    SCOPED_TRACE(std::string(c.list) + "." + c.key);
    fs::remove_all(data());
    SetUp();
    const std::string path = data() + "/StaticData.plist";
    sp::plist::Table t;
    ASSERT_TRUE(sp::plist::parse(*sp::files::readText(path), t));
    auto entry = (*t.find(c.list)->asTable()->find(c.item)->asList())[1].asTable();
    entry->set(c.key, 1500.5f);
    ASSERT_TRUE(sp::files::writeAtomic(path, sp::plist::write(t)));
    auto r = start();
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find("The game cannot start: StaticData.plist does not load: " +
                            std::string(c.list) + " entry "),
              std::string::npos)
        << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find(c.key), std::string::npos) << r.output.substr(0, 3000);
  }
  // A level's text cost that is not a number.
  fs::remove_all(data());
  SetUp();
  const std::string path = data() + "/StaticData.plist";
  sp::plist::Table t;
  ASSERT_TRUE(sp::plist::parse(*sp::files::readText(path), t));
  auto section = t.find("Levels")->asTable()->find("0")->asTable();
  section->begin()->second.asTable()->set("levelCost", "lots");
  ASSERT_TRUE(sp::files::writeAtomic(path, sp::plist::write(t)));
  auto r = start();
  EXPECT_EQ(r.status, 1) << r.output.substr(0, 3000);
  EXPECT_NE(r.output.find("Levels entry "), std::string::npos) << r.output.substr(0, 3000);
  EXPECT_NE(r.output.find("levelCost"), std::string::npos) << r.output.substr(0, 3000);
}

}  // namespace
