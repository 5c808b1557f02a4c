// The window's size and place kept between runs, under Xvfb: the next run opens where the
// last one closed; --window wins over what was kept; a kept size out of range is logged and
// the default stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "test_support.h"

namespace {

struct WindowRun {
  nlohmann::json render;
  int status = -1;
  std::string log;
};

WindowRun runWindow(const sptest::TempDir& dir, const std::string& extra) {
  std::string dump = dir.file("d.json");
  sp::files::removeFile(dump);
  // Every argument is ours; nothing from outside goes into the command.
  std::string cmd = std::string("LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy ") + SP_XVFB_RUN +
                    " -a -s '-screen 0 1280x720x24' " + SP_EXECUTABLE +
                    " --frames 20 --persistent-dir " + dir.path() + " --data-dir " +
                    sptest::sourceDataDir() + " --dump-state " + dump + " --log-level warning " +
                    extra + " > " + dir.file("log") + " 2>&1";
  WindowRun r;
  r.status = std::system(cmd.c_str());
  r.log = sp::files::readText(dir.file("log")).value_or("");
  auto text = sp::files::readText(dump);
  if (text) r.render = nlohmann::json::parse(*text, nullptr, false)["render"];
  return r;
}

nlohmann::json prefs(const sptest::TempDir& dir) {
  auto text = sp::files::readText(dir.file("prefs.json"));
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

TEST(WindowPlace, TheNextRunOpensAsTheLastOneClosedUnlessTheCommandLineSaysOtherwise) {
  sptest::TempDir dir;
  WindowRun first = runWindow(dir, "--window 700x400");
  ASSERT_EQ(first.status, 0) << first.log;
  EXPECT_EQ(first.render["window"], nlohmann::json({700, 400}));
  const nlohmann::json kept = prefs(dir);
  EXPECT_EQ(kept["window.width"], nlohmann::json({{"int", 700}})) << kept;
  EXPECT_EQ(kept["window.height"], nlohmann::json({{"int", 400}}));
  EXPECT_EQ(kept["Settings.FullScreen"], nlohmann::json({{"int", 0}}));
  const nlohmann::json place = first.render["overlays"]["place"];

  WindowRun second = runWindow(dir, "");
  ASSERT_EQ(second.status, 0) << second.log;
  EXPECT_EQ(second.render["window"], nlohmann::json({700, 400}));
  EXPECT_EQ(second.render["overlays"]["place"], place) << "the same place on the desktop";

  WindowRun given = runWindow(dir, "--window 640x360");
  ASSERT_EQ(given.status, 0) << given.log;
  EXPECT_EQ(given.render["window"], nlohmann::json({640, 360}));

  // A damaged size: logged, the default window.
  nlohmann::json p = prefs(dir);
  p["window.width"] = {{"int", 99999}};
  ASSERT_TRUE(sp::files::writeAtomic(dir.file("prefs.json"), p.dump()));
  WindowRun damaged = runWindow(dir, "");
  EXPECT_EQ(damaged.render["window"], nlohmann::json({1280, 720}));
  EXPECT_NE(damaged.log.find("Kept window size 99999x360"), std::string::npos) << damaged.log;
}

}  // namespace
