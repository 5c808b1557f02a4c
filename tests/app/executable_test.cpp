#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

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
  EXPECT_NE(r.output.find("600 frames, 10.00 s of game time"), std::string::npos) << r.output;
  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text);
  auto j = nlohmann::json::parse(*text);
  EXPECT_EQ(j["frame"], 600);
  EXPECT_TRUE(j.contains("activeScene"));
}

TEST_F(Executable, UnreachedSceneExitsWithStatusTwo) {
  auto r = run({"--until-scene", "NoSuchScene", "--seconds", "1"});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("Scene NoSuchScene was not reached within the budget"), std::string::npos);
}

TEST_F(Executable, BadArgumentsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {{"--help"}, 0, "--until-scene NAME"},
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

TEST_F(Executable, SecondsBudgetIsGameTime) {
  auto r = run({"--seconds", "2.5", "--summary", "--frame-dt", "0.05"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("50 frames, 2.50 s"), std::string::npos) << r.output;
}

}  // namespace
