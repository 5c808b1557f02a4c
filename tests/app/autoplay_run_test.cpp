// The autoplay bot in the real executable: from an empty persistent folder it goes through the
// menu, confirms the objective, does the tutorial's steps and wins career level 1 with the real
// weapons; the same seed gives the same dump; it refuses anything that would set the game up for
// it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

nlohmann::json readJson(const std::string& path) {
  auto text = sp::files::readText(path);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

struct Win {
  sptest::TempDir dir;
  sptest::GameRun run;
  nlohmann::json dump;
  Win() {
    run = sptest::runGame({"--headless", "--seed", "1", "--persistent-dir", dir.path(),
                           "--autoplay", "--dump-state", dir.file("a.json")});
    dump = readJson(dir.file("a.json"));
  }
};

TEST(AutoplayRun, WinsLevelOneFromAFreshInstallTheSameWayTwice) {
  Win first, second;
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  ASSERT_EQ(second.run.status, 0) << second.run.output;
  const auto& d = first.dump;
  const auto& a = d["autoplay"];
  EXPECT_EQ(a["result"], "won");
  EXPECT_EQ(a["phase"], "won");
  EXPECT_EQ(a["level"], 1);
  ASSERT_TRUE(a["winGameTime"].is_number()) << a;
  EXPECT_GT(a["winGameTime"].get<double>(), 0.0);
  EXPECT_LE(a["winGameTime"].get<double>(), 240.0);
  EXPECT_GE(a["kills"].get<int>(), 1);
  EXPECT_GT(a["healthLeft"].get<double>(), 0.0);
  // Menu (3), objective (1) and at least one shot's worth of input.
  EXPECT_GE(a["inputs"].value("click", 0), 4) << a;
  EXPECT_GE(a["inputs"].value("press", 0), 1) << a;
  EXPECT_GE(a["inputs"].value("axis", 0), 1) << a;

  // Won by score, with the real guns, no stand-in damage.
  EXPECT_EQ(d["level"]["screen"], "levelComplete");
  EXPECT_TRUE(d["level"]["won"].get<bool>());
  EXPECT_GE(d["level"]["collectedScore"].get<int>(), d["level"]["scoreToCollect"].get<int>());
  EXPECT_GT(d["combat"]["hits"].value("minigun", 0), 0);
  EXPECT_EQ(first.run.output.find("strike"), std::string::npos);
  EXPECT_NE(first.run.output.find("autoplay: phase menu"), std::string::npos);
  EXPECT_NE(first.run.output.find("autoplay: phase objective"), std::string::npos);

  // The tutorial of a first play, each step done as it was shown: the transform tapped, the gas
  // and the guns held until their steps ended.
  EXPECT_EQ(a["tutorialSteps"], nlohmann::json({"Transformer", "Drive", "Fire"})) << a;
  const auto& tutorial = d["missions"]["tutorial"];
  EXPECT_TRUE(tutorial["sequenceComplete"].get<bool>()) << tutorial;
  EXPECT_TRUE(tutorial["running"].is_null()) << tutorial;
  EXPECT_NE(first.run.output.find("autoplay: phase tutorial Drive"), std::string::npos);

  // Level 2 unlocked and the saves intact.
  auto prefs = readJson(first.dir.file("prefs.json"));
  EXPECT_EQ(prefs["Locked1"], nlohmann::json({{"int", 1}})) << prefs.dump();
  for (const char* f : {"GameStateData.plist", "GlobalDataFile.file"}) {
    auto bytes = sp::files::readText(first.dir.file(f));
    ASSERT_TRUE(bytes) << f;
    EXPECT_FALSE(bytes->empty()) << f;
  }
  EXPECT_EQ(d["loading"]["gameState"], "loaded");

  // One seed, one game: only the folder's own name differs.
  auto a1 = first.dump, a2 = second.dump;
  for (auto* j : {&a1, &a2}) (*j)["crossPromotion"].erase("downloadDirectoryPath");
  EXPECT_EQ(a1, a2);
}

TEST(AutoplayRun, ABudgetEndingBeforeTheWinExitsTwoNamingThePhase) {
  sptest::TempDir dir;
  auto r = sptest::runGame({"--headless", "--seed", "1", "--persistent-dir", dir.path(),
                            "--autoplay", "--seconds", "3", "--dump-state", dir.file("a.json")});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("autoplay in phase"), std::string::npos) << r.output;
  auto d = readJson(dir.file("a.json"));
  EXPECT_EQ(d["autoplay"]["result"], "running");
  EXPECT_NE(d["autoplay"]["phase"], "won");
}

TEST(AutoplayRun, RefusesWhatWouldSetTheGameUpForIt) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--autoplay", "--set", "auto.play=career:0"}, "no --set"},
      {{"--autoplay", "--set", "ads.backend=stand-in"}, "no --set"},
      {{"--autoplay", "--script", "x.json"}, "no --script"},
      {{"--autoplay", "--autoplay-goal", "win-level-9"}, "unknown autoplay goal"},
  };
  for (const Case& c : cases) {
    sptest::TempDir dir;
    std::vector<std::string> args = {"--headless", "--persistent-dir", dir.path(), "--frames", "5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = sptest::runGame(args);
    EXPECT_EQ(r.status, 1) << c.args.back() << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

}  // namespace

namespace {

// A short soak: levels one after another, the checks of its report in the dump (a short run
// leaves frame times unjudged: they measure the machine's load).
TEST(AutoplayRun, AShortSoakPlaysLevelAfterLevelAndReports) {
  sptest::TempDir dir;
  auto r = sptest::runGame({"--headless", "--seed", "1", "--persistent-dir", dir.path(),
                            "--autoplay", "--autoplay-goal", "soak", "--seconds", "130",
                            "--dump-state", dir.file("s.json")});
  auto d = readJson(dir.file("s.json"));
  const auto& s = d["autoplay"]["soak"];
  ASSERT_TRUE(s.is_object()) << r.output;
  EXPECT_TRUE(s["failures"].empty()) << s["failures"];
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(s["passed"].get<bool>());
  EXPECT_GE(s["levelsPlayed"].get<int>(), 2) << s;
  EXPECT_EQ(s["levelsPlayed"].get<int>(), s["levelsWon"].get<int>() + s["levelsFailed"].get<int>());
  EXPECT_GE(s["sceneLoads"].get<int>(), 3);
  EXPECT_EQ(s["errorsLogged"], 0) << r.output;
  EXPECT_GE(s["memory"].size(), 3u);  // 0, 60, 120 s and the end
  ASSERT_GE(s["menuVisits"].size(), 1u);
  EXPECT_GT(s["menuVisits"][0].value("objects", 0), 0);
  EXPECT_NE(r.output.find("soak: levels played"), std::string::npos);
}

TEST(AutoplayRun, TheSoakNeedsABudget) {
  sptest::TempDir dir;
  auto r = sptest::runGame(
      {"--headless", "--persistent-dir", dir.path(), "--autoplay", "--autoplay-goal", "soak"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("needs --seconds"), std::string::npos) << r.output;
}

}  // namespace
