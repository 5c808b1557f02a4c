// The bot in a window under Xvfb, at normal speed: real frame times, the same win of career
// level 1, and a --screenshot without --frames written as the run quits, showing the
// level-complete screen.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "test_support.h"

namespace {

TEST(AutoplayWindow, WinsAtNormalSpeedAndLeavesAPictureOfTheWin) {
  sptest::TempDir dir;
  std::string png = dir.file("win.png"), dump = dir.file("a.json");
  // Every argument is ours; nothing from outside goes into the command.
  std::string cmd = std::string("LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy ") + SP_XVFB_RUN +
                    " -a -s '-screen 0 1280x720x24' " + SP_EXECUTABLE +
                    " --seed 1 --autoplay --window 640x360 --screenshot " + png + " --dump-state " +
                    dump + " --persistent-dir " + dir.path() + " --data-dir " +
                    sptest::sourceDataDir() + " --log-level warning";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text);
  const nlohmann::json d = nlohmann::json::parse(*text);
  EXPECT_EQ(d["autoplay"]["result"], "won") << d["autoplay"];
  EXPECT_EQ(d["autoplay"]["tutorialSteps"], nlohmann::json({"Transformer", "Drive", "Fire"}));
  EXPECT_EQ(d["level"]["screen"], "levelComplete");
  // Real frame times: not the fixed 1/60 s of a headless run or a --frames screenshot.
  const double seconds = d["gameTime"].get<double>();
  const double frames = d["frame"].get<double>();
  EXPECT_GT(std::abs(seconds - frames / 60.0), 1e-3) << seconds << " s in " << frames;

  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px(stbi_load(png.c_str(), &w, &h, &n, 4),
                                                     stbi_image_free);
  ASSERT_TRUE(px) << "no PNG at " << png;
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 360);
  // The NEXT button of the complete screen, in its colour where the last drawn frame put it.
  const nlohmann::json* next = nullptr;
  for (const auto& wd : d["render"]["widgets"])
    if (wd["path"] == "GameplayCanvas/LevelCompletePanel/NextButton" && wd["kind"] == "image")
      next = &wd;
  ASSERT_NE(next, nullptr) << "the complete screen was not drawn";
  const auto& r = (*next)["rect"];
  const auto& colour = (*next)["color"];
  int lit = 0, total = 0;
  for (int y = int(r[1].get<float>()) + 2; y < int(r[1].get<float>() + r[3].get<float>()) - 2; ++y)
    for (int x = int(r[0].get<float>()) + 2; x < int(r[0].get<float>() + r[2].get<float>()) - 2;
         ++x) {
      const unsigned char* p = px.get() + (static_cast<size_t>(y) * w + x) * 4;
      bool same = true;
      for (int c = 0; c < 3; ++c)
        same = same && std::abs(p[c] - int(std::lround(colour[c].get<float>() * 255.f))) <= 12;
      lit += same;
      ++total;
    }
  EXPECT_GT(lit, total / 2) << "the button's colour is not where the button is";
}

}  // namespace
