// The mission file: the shipped one with its groups and the chase's own marker; a torn file or
// one without groups falls back to the built-in fight; a field of the wrong kind is skipped.
#include <gtest/gtest.h>

#include <set>

#include "level/content/level_content.h"
#include "missions/mission_content.h"
#include "platform/core/log.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace {

TEST(MissionFile, TheShippedFileHoldsFourGroupsAndTheChasesMarker) {
  bool ok = false;
  auto text = sp::files::readText(sptest::sourceDataDir() + "/levels/missions.json");
  ASSERT_TRUE(text.has_value());
  MissionContent c = parseMissionContent(*text, "missions.json", ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(c.groups.size(), 4u);
  EXPECT_EQ(c.groups[3].kind, MissionName::MissionCapture);
  ASSERT_FALSE(c.groups[3].missions.empty());
  for (const auto& m : c.groups[3].missions) {
    EXPECT_TRUE(m.dropPoint.has_value()) << m.name << ": a capture needs a drop point";
    EXPECT_EQ(m.points.size(), static_cast<size_t>(m.targets)) << m.name;
  }
  EXPECT_EQ(c.groups[0].kind, MissionName::Enemies);
  EXPECT_GE(c.groups[0].missions.size(), 2u);  // the 14/18 draw needs two
  EXPECT_FALSE(c.groups[0].marker.has_value());
  EXPECT_EQ(c.groups[2].kind, MissionName::Chase);
  ASSERT_TRUE(c.groups[2].marker.has_value());
  EXPECT_EQ(*c.groups[2].marker, sp::Vec3(-27.5f, 0.f, -28.f));
  EXPECT_GE(c.objectiveEnd.size(), 3u);
}

// The career plays every concrete mission of every group: each names one the missions file
// holds, and none of the file's missions is left out.
TEST(MissionFile, TheCareerLevelsPlayEveryConcreteMission) {
  bool ok = false;
  auto text = sp::files::readText(sptest::sourceDataDir() + "/levels/missions.json");
  ASSERT_TRUE(text.has_value());
  MissionContent c = parseMissionContent(*text, "missions.json", ok);
  ASSERT_TRUE(ok);
  std::set<std::string> inFile, played;
  for (const auto& g : c.groups)
    for (const auto& m : g.missions) inFile.insert(m.name);
  for (int i = 0; i < 10; ++i) {
    LevelTuning t = loadLevelTuning(sptest::sourceDataDir() + "/levels/levels.json", i);
    EXPECT_TRUE(inFile.count(t.mission)) << "level " << i + 1 << " names \"" << t.mission << "\"";
    played.insert(t.mission);
  }
  for (const auto& name : inFile) EXPECT_TRUE(played.count(name)) << name << " is in no level";
}

TEST(MissionFile, BadInputIsLoggedAndFallsBackOrIsSkipped) {
  struct Case {
    const char* text;
    bool ok;
    const char* logged;
    size_t groups;
  };
  const Case cases[] = {
      {R"({"groups": [{"kind": "Chase", "marker": [1, 2)", false, "not a JSON object", 1},
      {R"({"markerAhead": 20})", false, "field groups missing", 1},
      {R"({"groups": [{"kind": "Chase", "marker": "east", "missions": [{"name": "C"}]}]})", true,
       "groups[0].marker", 1},
      {R"({"groups": [{"kind": "Race", "marker": [1, 0, 2]}, 7]})", true, "groups[0].kind", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sp::LogCapture log;
    bool ok = true;
    MissionContent content = parseMissionContent(c.text, "m.json", ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(log.contains(c.logged));
    ASSERT_EQ(content.groups.size(), c.groups);
    if (!c.ok) {
      EXPECT_EQ(content.groups[0].kind, MissionName::Enemies);  // the built-in fight
      EXPECT_FALSE(content.groups[0].missions.empty());
    }
  }
  // A wrong marker is dropped, its group kept; a wrong kind falls back to Enemies, marker kept.
  bool ok = false;
  auto bad = parseMissionContent(
      R"({"groups": [{"kind": "Chase", "marker": "east", "missions": [{"name": "C"}]}]})", "m", ok);
  EXPECT_EQ(bad.groups[0].kind, MissionName::Chase);
  EXPECT_FALSE(bad.groups[0].marker.has_value());
  EXPECT_EQ(bad.groups[0].missions.size(), 1u);
  auto odd = parseMissionContent(R"({"groups": [{"kind": "Race", "marker": [1, 0, 2]}]})", "m", ok);
  EXPECT_EQ(odd.groups[0].kind, MissionName::Enemies);
  EXPECT_EQ(odd.groups[0].marker, sp::Vec3(1.f, 0.f, 2.f));
}

}  // namespace
