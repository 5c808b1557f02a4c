// The real executable running scenario scripts: every shipped script, outcomes and statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

class ScriptRunGame : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  std::string persistent() const { return dir.file("persistent"); }
  sptest::GameRun run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--persistent-dir", persistent(), "--script",
                                  script};
    args.insert(args.end(), extra.begin(), extra.end());
    return sptest::runGame(args);
  }
  // The dump of a launch on the same folder, quit once the menu shows.
  nlohmann::json relaunchDump() {
    std::string dump = dir.file("again.json");
    auto again = sptest::runGame({"--headless", "--persistent-dir", persistent(), "--seed", "1",
                                  "--set", "auto.quitOn=scene:MainMenu+1", "--dump-state", dump});
    EXPECT_EQ(again.status, 0) << again.output;
    return nlohmann::json::parse(sp::files::readText(dump).value_or("{}"));
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir.file(name);
    EXPECT_TRUE(sp::files::writeAtomic(path, text));
    return path;
  }
};

// Every script in scenarios/, each its own test so they run side by side, each from an empty
// persistent folder (a script brings its prepared saves).
std::vector<std::string> shippedScripts() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SP_SOURCE_DIR "/scenarios"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // A directory iterator gives its entries in no particular order; sorting keeps the order of the
  // generated tests the same everywhere.
  std::sort(names.begin(), names.end());
  return names;
}

// WithParamInterface adds only the parameter and does not derive from Test, so the fixture keeps a
// single Test base.
class ShippedScript : public ScriptRunGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedScript, Passes) {
  // The budget is simulated time: the time-up scenario lives through a whole level countdown.
  auto r =
      run(SP_SOURCE_DIR "/scenarios/" + GetParam() + ".json", {"--seed", "1", "--seconds", "600"});
  EXPECT_EQ(r.status, 0) << r.output;
  // Besides the zero status, the script's own closing line must be there, so a run that ended
  // without finishing its script does not pass.
  EXPECT_NE(r.output.find("script: all "), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ShippedScript, ::testing::ValuesIn(shippedScripts()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "career-level-1" becomes "career_level_1". The cast is
                           // needed because std::isalnum is undefined for negative char values.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ShippedScripts, EveryScenarioTheMenusPromiseIsThere) {
  const std::vector<std::string> names = shippedScripts();
  for (const char* want :
       {"consent-yes", "consent-no", "garage-buy-cheapest-car", "turntable-unlock-with-coins",
        "survival-unlock-with-gems", "career-level-1", "arena-play-home", "time-up-retry",
        "garage-short-of-cash-shop-video", "settings-volume", "escape-from-each-screen",
        "menu-by-keyboard", "bikes-buy-with-coins", "turntable-short-of-coins-shop"})
    EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
}

// The acceptance run of the career script, and the same with the remote configuration pointed
// at a file that is not there: the defaults hold and the script still passes.
TEST_F(ScriptRunGame, CareerLevelOnePassesWithAndWithoutTheRemoteConfiguration) {
  const std::string script = SP_SOURCE_DIR "/scenarios/career-level-1.json";
  std::vector<nlohmann::json> remote;
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{},
        std::vector<std::string>{"--set",
                                 "remoteConfig.address=file://" + dir.file("none.json")}}) {
    // Both passes must start without saves, or the second would continue from the first one's
    // progress. The dump lies outside this folder and is overwritten by each pass.
    sp::files::removeDirectory(persistent());
    std::string dump = dir.file("c.json");
    std::vector<std::string> args{"--seed", "1", "--dump-state", dump};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = run(script, args);
    EXPECT_EQ(r.status, 0) << r.output;
    auto text = sp::files::readText(dump);
    ASSERT_TRUE(text);
    auto j = nlohmann::json::parse(*text);
    EXPECT_EQ(j["activeScene"], "MainMenu");
    EXPECT_TRUE(j["forms"]["form"].is_string()) << "the level ran";
    remote.push_back(j["remoteConfig"]);
  }
  // Fatal, because both elements are indexed below.
  ASSERT_EQ(remote.size(), 2u);
  EXPECT_EQ(remote[0], remote[1]);
  // The second pass had no configuration file to read, so 60 here is the built-in default, and the
  // comparison above shows that the first pass ended with the same values.
  EXPECT_EQ(remote[1]["interstitial_countdown"], 60) << remote[1];
}

// A script's own frame time steps the headless clock; --frame-dt on the command line wins.
TEST_F(ScriptRunGame, TheScriptsFrameTimeStepsTheClockUnlessTheCommandLineGivesOne) {
  // At 0.5 s a frame, 3 s is reached after about 6 frames, within the limit of 8. At 0.1 s it
  // takes about 30, so the second run fails the same step and shows which frame time was used.
  std::string script = write("dt.json", R"({"frameDt": 0.5, "steps": [
      {"at": 3, "expect": [{"at": "/frame", "max": 8}]}]})");
  EXPECT_EQ(run(script).status, 0);
  auto r = run(script, {"--frame-dt", "0.1"});
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("expected /frame max 8"), std::string::npos) << r.output;
}

TEST_F(ScriptRunGame, AFailingScriptStillRunsTheQuitPathAndExitsThree) {
  // The last step is wrong on purpose: the Yes click before it sets the consent to true. Steps are
  // counted from 1 in the output, so this fourth entry is reported as step 4.
  std::string script = write("fail.json", R"({"steps": [
      {"until": [{"at": "/ui/visible/UserConsentManager", "contains": "PrivacyButton"}],
       "within": 30},
      {"click": "UserConsentManager/PrivacyButton"},
      {"after": 0.2, "click": "UserConsentManager/TermsPanel/Yes"},
      {"after": 0.2, "expect": [{"at": "/ads/userConsent", "equals": false}]}]})");
  std::string dump = dir.file("d.json");
  auto r = run(script, {"--dump-state", dump});
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("script: step 4 failed: expected /ads/userConsent equals false, "
                          "found true"),
            std::string::npos)
      << r.output;
  // The answer was saved by the quit path.
  auto prefs = sp::files::readText(persistent() + "/prefs.json");
  ASSERT_TRUE(prefs);
  EXPECT_EQ(nlohmann::json::parse(*prefs)["userConsent"]["int"], 1) << *prefs;
  // The dump is written as well, although the script failed.
  EXPECT_EQ(nlohmann::json::parse(*sp::files::readText(dump))["activeScene"], "MainMenu");
}

TEST_F(ScriptRunGame, MalformedOrUnreadableScriptsEndBeforeTheFirstFrame) {
  std::string dump = dir.file("d.json");
  struct Case {
    std::string script;
    int status;
    const char* line;
  };
  // Status 4 is for a script that was read but makes no sense, either as JSON or as steps; status
  // 1 is for one that could not be read at all.
  const Case cases[] = {
      {write("bad.json", "{\"steps\": [{\"clack\": 1}]}"), 4, "unknown step kind \"clack\""},
      {write("torn.json", "{\"steps\": ["), 4, "not JSON"},
      {dir.file("missing.json"), 1, "cannot read"},
  };
  for (const Case& c : cases) {
    auto r = run(c.script, {"--dump-state", dump});
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    // The cases share one dump path, and none may create it: a run that got as far as the quit
    // path would leave the file behind.
    EXPECT_FALSE(sp::files::exists(dump));
  }
}

TEST_F(ScriptRunGame, PreparedSavesAreCopiedOnlyIntoANamedPersistentFolder) {
  ASSERT_TRUE(sp::files::createDirectory(dir.file("saves")));
  write("saves/prefs.json", R"({"userConsent": {"int": 1}})");
  // The relative name "saves" refers to the folder next to the script. The script clicks nothing,
  // so the consent can only be true if the prepared preferences were copied in before the game
  // read them.
  std::string script = write("prepared.json", R"({"persistent": "saves", "steps": [
      {"until": [{"at": "/activeScene", "equals": "MainMenu"}], "within": 30,
       "expect": [{"at": "/ads/userConsent", "equals": true}]}]})");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.output;
  // Calls runGame directly because the fixture's run() always names a persistent folder, and this
  // case needs a run without one.
  auto bare = sptest::runGame({"--headless", "--script", script});
  EXPECT_EQ(bare.status, 1) << bare.output;
  EXPECT_NE(bare.output.find("a script with \"persistent\" needs --persistent-dir"),
            std::string::npos);
}

// The settings script turns the music to 40% and the effects to 90%; the next launch on the same
// folder opens with them, applied by the sound managers from their start.
TEST_F(ScriptRunGame, TheSettingsVolumesAreKeptOverARestart) {
  auto r = run(SP_SOURCE_DIR "/scenarios/settings-volume.json", {"--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = relaunchDump();
  const auto& s = j["menu"]["settings"];
  EXPECT_NEAR(s["musicVolume"].get<double>(), 0.4, 1e-4) << s;
  EXPECT_NEAR(s["effectsVolume"].get<double>(), 0.9, 1e-4) << s;
  EXPECT_NEAR(s["menuMusicSourceVolume"].get<double>(), 0.5 * 0.4, 1e-4) << s;
  EXPECT_NEAR(s["cityMusicSourceVolume"].get<double>(), 0.3 * 0.4, 1e-4) << s;
}

// The bike bought in the bikes script stays bought at the next launch, and its coins stay spent
// (it used to be free and for that visit only).
TEST_F(ScriptRunGame, ABoughtBikeIsKeptOverARestart) {
  auto r = run(SP_SOURCE_DIR "/scenarios/bikes-buy-with-coins.json", {"--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  auto j = relaunchDump();
  EXPECT_EQ(j["menu"]["bikes"]["lockedBikes"], (nlohmann::json{false, false, true}));
  EXPECT_EQ(j["coinsAndGems"]["coins"], 2000);
}

TEST_F(ScriptRunGame, OneScriptAndSeedGiveTheSameDumpTwice) {
  std::string first, second;
  for (std::string* out : {&first, &second}) {
    // Without this the second run would find the consent already saved by the first and take
    // another path.
    sp::files::removeDirectory(persistent());
    std::string dump = dir.file("d.json");
    auto r =
        run(SP_SOURCE_DIR "/scenarios/consent-yes.json", {"--seed", "1", "--dump-state", dump});
    ASSERT_EQ(r.status, 0) << r.output;
    *out = *sp::files::readText(dump);
  }
  // The dumps are compared as raw text, so even a difference in key order or number formatting
  // fails. Both runs use the same folder and dump path, so a path inside the dump cannot make them
  // differ.
  EXPECT_EQ(first, second);
}

}  // namespace
