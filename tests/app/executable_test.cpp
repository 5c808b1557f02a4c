/*
 * Runs the real executable from its command line and holds it to its exit codes, printed messages
 * and JSON state dump. The fixture puts the headless switch and a temporary persistent folder
 * before each test's own arguments; the test then checks the returned status and output and, where
 * it asked for one, the dump file. Status 0 is a finished run, 1 a bad argument or unknown scene,
 * 2 a budget that ended too early, 3 a failed automation step and 4 malformed automation input.
 * Saves the game is to find must be written before run is called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

// gtest builds a new fixture for each test, so tests never share saves, but several runs inside
// one test use the same folder.
class Executable : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::vector<std::string> base() { return {"--headless", "--persistent-dir", dir.path()}; }
  sptest::GameRun run(std::vector<std::string> extra) {
    auto args = base();
    args.insert(args.end(), extra.begin(), extra.end());
    return sptest::runGame(args);
  }
};

TEST_F(Executable, HeadlessFrameBudgetExitsCleanlyAndDumpsState) {
  std::string dump = dir.file("state.json");
  auto r = run({"--frames", "600", "--dump-state", dump, "--summary"});
  ASSERT_EQ(r.status, 0) << r.output;
  // Headless frames last a fixed 1/60 s, so 600 of them add up to 10.00 s.
  EXPECT_NE(r.output.find("600 frames, 10.00 s of game time"), std::string::npos) << r.output;
  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text);
  auto j = nlohmann::json::parse(*text);
  EXPECT_EQ(j["frame"], 600);
  EXPECT_TRUE(j.contains("activeScene"));
}

TEST_F(Executable, UnreachedSceneExitsWithStatusTwo) {
  auto r = run({"--until-scene", "Gameplay", "--seconds", "1"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("Scene Gameplay was not reached within the budget"), std::string::npos);
}

TEST_F(Executable, UnknownSceneNamesExitOneNamingTheBuildList) {
  for (const char* option : {"--scene", "--until-scene"}) {
    auto r = run({option, "NoSuchScene", "--frames", "1"});
    EXPECT_EQ(r.status, 1) << option << "\n" << r.output;
    EXPECT_NE(r.output.find("Unknown scene NoSuchScene; the scenes are: Bootstrap, Splash, "
                            "MainMenu"),
              std::string::npos)
        << r.output;
  }
}

TEST_F(Executable, MalformedAutomationExitsFourBeforeTheFirstFrame) {
  std::string dump = dir.file("state.json");
  // One mistake per entry: a word where the time belongs, an unknown scene, a misspelled key and a
  // click entry of the wrong form.
  const char* keys[] = {"auto.click=soon:Menu/Ok", "auto.quitOn=scene:Nowhere",
                        "auto.clik=1:Menu/Ok", "ui.clicks=bad entry"};
  for (const char* key : keys) {
    auto r = run({"--set", key, "--frames", "5", "--dump-state", dump});
    EXPECT_EQ(r.status, 4) << key << "\n" << r.output;
    EXPECT_NE(r.output.find("automation: malformed input: "), std::string::npos) << r.output;
    EXPECT_FALSE(sp::files::exists(dump)) << "no frame ran, nothing was dumped";
  }
}

TEST_F(Executable, AFailedClickEndsTheRunThroughTheQuitPathWithStatusThree) {
  std::string dump = dir.file("state.json");
  auto r = run({"--set", "auto.click=MainMenu@0.5:UserConsentManager/NoSuchButton", "--set",
                "auto.quitOn=scene:MainMenu+3", "--dump-state", dump});
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("automation: FAILED click UserConsentManager/NoSuchButton: nothing at "
                          "UserConsentManager/NoSuchButton"),
            std::string::npos)
      << r.output;
  // A failed step still ends through the normal quit, so the dump exists despite status 3;
  // malformed input (status 4) leaves none.
  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text);
  EXPECT_EQ(nlohmann::json::parse(*text)["activeScene"], "MainMenu");
}

TEST_F(Executable, ThePrivacyButtonOpensTheTermsAndTheDumpShowsTheLiveMenu) {
  std::string dump = dir.file("state.json");
  // The click comes 1 s into the menu and the quit 3 s in, which gives the panel two seconds to
  // open before the dump.
  auto r = run({"--set", "auto.click=MainMenu@1:UserConsentManager/PrivacyButton", "--set",
                "auto.quitOn=scene:MainMenu+3", "--dump-state", dump});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("automation: click UserConsentManager/PrivacyButton"), std::string::npos);
  auto j = nlohmann::json::parse(*sp::files::readText(dump));
  EXPECT_EQ(j["activeScene"], "MainMenu");
  EXPECT_TRUE(j.contains("messaging") && j.contains("gameState")) << j.dump();
  EXPECT_EQ(j["ads"]["backend"], "none") << "the shipped settings have no advertising";
  EXPECT_TRUE(j["analytics"]["events"].is_array());
  bool termsOpen = false;
  for (const auto& c : j["ui"]["canvases"])
    if (c["canvas"] == "UserConsentManager")
      for (const auto& p : c["visiblePanels"]) termsOpen |= p == "TermsPanel";
  EXPECT_TRUE(termsOpen) << j["ui"].dump();
}

TEST_F(Executable, ASceneThatQuitsItselfDumpsItsLiveState) {
  std::string dump = dir.file("state.json");
  // With neither --frames nor --seconds given, the end has to come from the scene itself.
  auto r = run({"--scene", "packages-demo", "--dump-state", dump, "--summary"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("final scene packages-demo, exit 0"), std::string::npos) << r.output;
  auto j = nlohmann::json::parse(*sp::files::readText(dump));
  EXPECT_EQ(j["activeScene"], "packages-demo");
  EXPECT_GT(j["physics"]["bodies"].get<int>(), 0);
  EXPECT_EQ(j["packagesDemo"]["finished"], true);
}

TEST_F(Executable, InvalidUtf8InASavedTextIsReplacedInTheDump) {
  auto shipped = sp::files::readText(std::string(SP_SOURCE_DIR) + "/data/GameStateData.plist");
  ASSERT_TRUE(shipped);
  std::string text = *shipped;
  // Searching with the next key included picks the value just before equippedRobot, wherever else
  // vehicle_0 may stand. Only the 26 characters of the string element (8 + 9 + 9) are replaced, so
  // the key stays.
  auto at = text.find("<string>vehicle_0</string>\n\t<key>equippedRobot");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 26, "<string>car_\xff</string>");
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("GameStateData.plist"), text));
  std::string dump = dir.file("state.json");
  auto r = run({"--until-scene", "MainMenu", "--dump-state", dump});
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = nlohmann::json::parse(*sp::files::readText(dump));
  // EF BF BD is U+FFFD, the replacement character, in UTF-8. The parse above would throw if the
  // raw FF byte had reached the dump.
  EXPECT_NE(j.dump().find("car_\xEF\xBF\xBD"), std::string::npos) << j["gameState"].dump();
}

TEST_F(Executable, BadArgumentsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* text;
  };
  // Each case checks one text, so --help is run once for each part of its output.
  const Case cases[] = {
      {{"--help"}, 0, "--until-scene NAME"},
      {{"--help"}, 0, "  MainMenu\n"},
      {{"--help"}, 0, "auto.quitOn="},
      {{"--help"}, 0, "4   a malformed automation input"},
      {{"--version"}, 0, "steel-patrol "},
      {{"--frames", "abc"}, 1, "--frames takes a whole number"},
      {{"--bogus"}, 1, "unknown option --bogus"},
      {{"--set", "novalue", "--frames", "1"}, 1, "--set takes KEY=VALUE"},
      {{"--log-level", "loud"}, 1, "unknown log level"},
  };
  for (auto& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << r.output;
  }
}

TEST_F(Executable, SecondsBudgetCountsFrameTime) {
  // 2.5 s at 0.05 s a frame is 50 frames; at 1/60 s a frame it would be 150.
  auto r = run({"--seconds", "2.5", "--summary", "--frame-dt", "0.05"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("50 frames, 2.50 s"), std::string::npos) << r.output;
}

}  // namespace
