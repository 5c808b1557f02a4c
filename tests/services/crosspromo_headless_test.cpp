// The real game, headless, against a content server on loopback: the package is downloaded,
// unpacked and its pictures reported in --dump-state; a week later it is fetched again.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "picture_writer.h"
#include "platform/io/files.h"
#include "test_support.h"
#include "zip_writer.h"

// The child process started by posix_spawn inherits this process's environment through this
// variable, which POSIX leaves to the program to declare.
extern char** environ;

#ifndef SP_GAME_EXECUTABLE
#error "SP_GAME_EXECUTABLE must name the steel-patrol executable"
#endif

namespace {

// Runs the game as a child process and gives back its exit code. A failed start and a child ended
// by a signal both come back as -1, so a crash can't pass for a clean exit with 0.
int runGame(const std::vector<std::string>& args) {
  std::vector<std::string> all = {SP_GAME_EXECUTABLE};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer to the characters inside the strings of "all", so nothing may be added to
  // that vector after this loop. The list needs a null pointer at its end, because the child finds
  // the end of its arguments by it.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // Blocks until the child has ended, so the dump file is finished by the time the caller reads
  // it.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CrossPromoHeadlessRun, DownloadsUnpacksAndReportsThePictures) {
  sptest::TempDir dir;
  sptest::LoopbackServer server;
  const std::string zipRoute = "/com.steelpatrol.test.zip";
  // Two entries are pictures of different sizes, so each can be told apart in the dump. The third
  // has a name that climbs one folder up and must be left out.
  server.serve(zipRoute, sptest::HttpReply{
                             200, sptest::zipBytes({{"com.maker.alpha.png", sptest::pngBytes(4, 2)},
                                                    {"com.maker.beta.jpg", sptest::jpgBytes(8, 8)},
                                                    {"../outside.png", "evil"}})});
  // Every call is a new process, and the persistent folder is what carries state from one to the
  // next. The date is passed in, so a week can go by between two calls. Each run has its own dump
  // name, so an earlier dump can't stand in for one that was not written. Unreadable JSON gives a
  // discarded value instead of an exception.
  auto run = [&](const std::string& today, const std::string& dumpName) {
    int rc = runGame({"--headless", "--seconds", "600", "--persistent-dir", dir.file("persist"),
                      "--set", "crosspromo.serverAddress=" + server.url(""), "--set",
                      "app.packageIdentifier=com.steelpatrol.test", "--set", "clock.today=" + today,
                      "--dump-state", dir.file(dumpName)});
    EXPECT_EQ(rc, 0);
    auto text = sp::files::readText(dir.file(dumpName));
    EXPECT_TRUE(text.has_value());
    return nlohmann::json::parse(text.value_or("{}"), nullptr, false);
  };

  auto first = run("2026-12-23", "first.json");
  auto cp = first["crossPromotion"];
  // Indexing a missing key yields null here, so this check stops the test before the fields below
  // are read from nothing.
  ASSERT_TRUE(cp.is_object()) << first.dump(2);
  EXPECT_EQ(cp["downloadedSuccessfully"], true);
  EXPECT_EQ(cp["zipPresent"], true);
  ASSERT_EQ(cp["pictures"].size(), 2u) << cp.dump(2);
  EXPECT_EQ(cp["pictures"][0],
            (nlohmann::json{{"name", "com.maker.alpha.png"}, {"width", 4}, {"height", 2}}));
  EXPECT_EQ(cp["pictures"][1],
            (nlohmann::json{{"name", "com.maker.beta.jpg"}, {"width", 8}, {"height", 8}}));
  EXPECT_TRUE(sp::files::exists(dir.file("persist/CP Plugin/com.maker.alpha.png")));
  // The package is unpacked into "persist/CP Plugin", so "../outside.png" would have landed
  // exactly here.
  EXPECT_FALSE(sp::files::exists(dir.file("persist/outside.png")));
  EXPECT_EQ(server.hits(zipRoute), 1);

  // The next launch keeps this week's package and starts the weekly count.
  run("2026-12-23", "second.json");
  EXPECT_EQ(server.hits(zipRoute), 1);
  // The 29th is six days after the 23rd, one short of the week, so the count of requests stays at
  // one.
  run("2026-12-29", "third.json");
  EXPECT_EQ(server.hits(zipRoute), 1);
  // Seven days after the count began the package is fetched again.
  auto fourth = run("2026-12-30", "fourth.json");
  EXPECT_EQ(server.hits(zipRoute), 2);
  EXPECT_EQ(fourth["crossPromotion"]["pictures"].size(), 2u);
}

// The remote values reach the panel and the icon: the first run distributes the defaults, the
// next one the values served in the first, and the campaign pictures are fetched.
TEST(CrossPromoHeadlessRun, RemoteCampaignsReachThePanelAndTheIcon) {
  sptest::TempDir dir;
  sptest::LoopbackServer server;
  // The campaign list is JSON text carried as a string inside the config JSON. The dump below
  // escapes it, and the game has to parse it a second time.
  std::string panel =
      R"({"xpromo_campaigns":[{"campaign_name":"winter","store_url":"https://store.example/w","promoImage_url":")" +
      server.url("/winter.png") + R"(","buttonText":"PLAY NOW"}]})";
  std::string icon =
      R"({"xpromo_campaigns_icon":[{"campaign_name":"badge","store_url":"https://store.example/b","promoImage_url":")" +
      server.url("/badge.png") + R"("}]})";
  nlohmann::json config = {{"VRK217_current_campaign", "winter"},
                           {"VRK217_xpromo_campaigns", panel},
                           {"VRK217_current_campaign_icon", "badge"},
                           {"VRK217_xpromo_campaigns_icon", icon}};
  server.serve("/config", sptest::HttpReply{200, config.dump(), "application/json"});
  server.serve("/winter.png", sptest::HttpReply{200, sptest::pngBytes(16, 9), "image/png"});
  server.serve("/badge.png", sptest::HttpReply{200, sptest::pngBytes(5, 5), "image/png"});
  auto run = [&](const std::string& dumpName) {
    int rc = runGame({"--headless", "--seconds", "3000", "--persistent-dir", dir.file("persist"),
                      "--set", "remoteConfig.address=" + server.url("/config"), "--dump-state",
                      dir.file(dumpName)});
    EXPECT_EQ(rc, 0);
    return nlohmann::json::parse(sp::files::readText(dir.file(dumpName)).value_or("{}"), nullptr,
                                 false);
  };
  auto first = run("first.json");
  EXPECT_EQ(first["crossPromotionPanel"]["campaignChosen"], false) << first["crossPromotionPanel"];
  // The config was fetched in this run too, but its values are not used before the next launch, so
  // no picture has been asked for.
  EXPECT_EQ(server.hits("/winter.png"), 0);

  auto second = run("second.json");
  auto p = second["crossPromotionPanel"];
  EXPECT_EQ(p["campaign_name"], "winter") << p;
  EXPECT_EQ(p["buttonText"], "PLAY NOW");
  EXPECT_EQ(p["isInitiliezed"], true);
  auto i = second["crossPromotionIcon"];
  EXPECT_EQ(i["isInitiliezedicon"], true) << i;
  // The badge is 5 by 5 and the panel's picture 16 by 9, so a mix-up between the two would show
  // here.
  EXPECT_EQ(i["picture"], (nlohmann::json{{"width", 5}, {"height", 5}}));
  // The counts cover both runs, so each picture was fetched once, by the second.
  EXPECT_EQ(server.hits("/winter.png"), 1);
  EXPECT_EQ(server.hits("/badge.png"), 1);
}

}  // namespace
