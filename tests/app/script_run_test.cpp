// The real executable running scenario scripts: every shipped script, outcomes and statuses.
#include <gtest/gtest.h>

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
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir.file(name);
    EXPECT_TRUE(sp::files::writeAtomic(path, text));
    return path;
  }
};

TEST_F(ScriptRunGame, EveryShippedScriptPasses) {
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SP_SOURCE_DIR "/scenarios")) {
    if (entry.path().extension() != ".json") continue;
    ++scripts;
    sp::files::removeDirectory(persistent());
    auto r = run(entry.path().string(), {"--seed", "1", "--seconds", "120"});
    EXPECT_EQ(r.status, 0) << entry.path() << "\n" << r.output;
    EXPECT_NE(r.output.find("script: all "), std::string::npos) << entry.path();
  }
  EXPECT_GE(scripts, 2);
}

TEST_F(ScriptRunGame, AFailingScriptStillRunsTheQuitPathAndExitsThree) {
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
  EXPECT_EQ(nlohmann::json::parse(*sp::files::readText(dump))["activeScene"], "MainMenu");
}

TEST_F(ScriptRunGame, MalformedOrUnreadableScriptsEndBeforeTheFirstFrame) {
  std::string dump = dir.file("d.json");
  struct Case {
    std::string script;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {write("bad.json", "{\"steps\": [{\"clack\": 1}]}"), 4, "unknown step kind \"clack\""},
      {write("torn.json", "{\"steps\": ["), 4, "not JSON"},
      {dir.file("missing.json"), 1, "cannot read"},
  };
  for (const Case& c : cases) {
    auto r = run(c.script, {"--dump-state", dump});
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    EXPECT_FALSE(sp::files::exists(dump));
  }
}

TEST_F(ScriptRunGame, PreparedSavesAreCopiedOnlyIntoANamedPersistentFolder) {
  ASSERT_TRUE(sp::files::createDirectory(dir.file("saves")));
  write("saves/prefs.json", R"({"userConsent": {"int": 1}})");
  std::string script = write("prepared.json", R"({"persistent": "saves", "steps": [
      {"until": [{"at": "/activeScene", "equals": "MainMenu"}], "within": 30,
       "expect": [{"at": "/ads/userConsent", "equals": true}]}]})");
  auto r = run(script);
  EXPECT_EQ(r.status, 0) << r.output;
  auto bare = sptest::runGame({"--headless", "--script", script});
  EXPECT_EQ(bare.status, 1) << bare.output;
  EXPECT_NE(bare.output.find("a script with \"persistent\" needs --persistent-dir"),
            std::string::npos);
}

TEST_F(ScriptRunGame, OneScriptAndSeedGiveTheSameDumpTwice) {
  std::string first, second;
  for (std::string* out : {&first, &second}) {
    sp::files::removeDirectory(persistent());
    std::string dump = dir.file("d.json");
    auto r =
        run(SP_SOURCE_DIR "/scenarios/consent-yes.json", {"--seed", "1", "--dump-state", dump});
    ASSERT_EQ(r.status, 0) << r.output;
    *out = *sp::files::readText(dump);
  }
  EXPECT_EQ(first, second);
}

}  // namespace
