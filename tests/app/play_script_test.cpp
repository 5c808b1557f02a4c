// `make run` without a display: scripts/play.sh has the bot play career level 1 on saves of
// its own and prints what happened; the player's own saves are never touched.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>

#include "platform/io/files.h"
#include "test_support.h"

namespace {

TEST(PlayScript, WithoutADisplayTheBotPlaysLevelOneAndSaysWhatHappened) {
  sptest::TempDir home;
  // Every argument is ours; nothing from outside goes into the command.
  std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.path() + " XDG_DATA_HOME=" + home.path() +
      "/share SP_EXECUTABLE=" SP_EXECUTABLE " bash " SP_SOURCE_DIR "/scripts/play.sh 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  ASSERT_EQ(pclose(p), 0) << out;

  std::smatch m;
  EXPECT_NE(out.find("Level: career level 1, won\n"), std::string::npos) << out;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Kills: (\d+)\n)"))) << out;
  EXPECT_GE(std::stoi(m[1]), 1);
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Score: (\d+) of (\d+) to win\n)"))) << out;
  EXPECT_GE(std::stoi(m[1]), std::stoi(m[2]));
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Time: ([\d.]+) s of game time to the win)")))
      << out;
  EXPECT_GT(std::stod(m[1]), 0.0);
  EXPECT_LE(std::stod(m[1]), 240.0);
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Health left: (\d+)\n)"))) << out;
  EXPECT_GT(std::stoi(m[1]), 0);
  EXPECT_FALSE(sp::files::exists(home.path() + "/share/steel-patrol")) << out;
}

}  // namespace
