// The game in a window under Xvfb: frame 240 of a first run is the splash, 4 s into loading.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "test_support.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  const unsigned char* at(int x, int y) const {
    return px.get() + (static_cast<size_t>(y) * w + x) * 4;
  }
};

bool near(const unsigned char* p, const nlohmann::json& colour, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - static_cast<int>(std::lround(colour[c].get<float>() * 255.f))) > tolerance)
      return false;
  return true;
}

const nlohmann::json* widget(const nlohmann::json& widgets, const std::string& pathEnd) {
  for (const auto& w : widgets) {
    std::string p = w["path"].get<std::string>();
    if (p.size() >= pathEnd.size() &&
        p.compare(p.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
      return &w;
  }
  return nullptr;
}

}  // namespace

TEST(WindowSmoke, SplashScreenshotShowsTitleStatusAndTheBarAtItsFraction) {
  sptest::TempDir dir;
  std::string png = dir.file("splash.png"), dump = dir.file("dump.json");
  // Every argument is ours; nothing from outside goes into the command.
  std::string cmd = std::string("LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy ") + SP_XVFB_RUN +
                    " -a -s '-screen 0 1280x720x24' " + SP_EXECUTABLE + " --screenshot " + png +
                    " --frames 240 --dump-state " + dump + " --persistent-dir " + dir.path() +
                    " --data-dir " + sptest::sourceDataDir() + " --log-level warning";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  Picture pic;
  int n = 0;
  pic.px.reset(stbi_load(png.c_str(), &pic.w, &pic.h, &n, 4));
  ASSERT_TRUE(pic.px) << "no PNG at " << png;
  EXPECT_EQ(pic.w, 1280);
  EXPECT_EQ(pic.h, 720);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < pic.h; y += 4)
    for (int x = 0; x < pic.w; x += 4) {
      const unsigned char* p = pic.at(x, y);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";

  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text);
  nlohmann::json state = nlohmann::json::parse(*text);
  ASSERT_TRUE(state.contains("render")) << "no render section in the dump";
  const nlohmann::json& drawn = state["render"]["widgets"];
  EXPECT_EQ(state["render"]["frame"].get<int>(), 240);

  // The status line of the data load, and the title drawn as letters (not one flat colour).
  const nlohmann::json* status = widget(drawn, "timepassStrings");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ((*status)["text"], "INITIALIZING POLICE RADIO");
  const nlohmann::json* title = widget(drawn, "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["text"], "STEEL PATROL");
  {
    const auto& r = (*title)["rect"];
    int lit = 0, total = 0;
    for (int y = int(r[1].get<float>()); y < int(r[1].get<float>() + r[3].get<float>()); y += 2)
      for (int x = int(r[0].get<float>()); x < int(r[0].get<float>() + r[2].get<float>()); x += 2) {
        ++total;
        lit += near(pic.at(x, y), (*title)["color"], 40);
      }
    EXPECT_GT(lit, total / 50) << "no title letters";
    EXPECT_LT(lit, total / 2);
  }

  // The bar: its fill colour from the left edge over the fraction it reports, the bar's own
  // colour after that. 240 frames are 4 s of game time; the first half second is the first
  // scene's, so the bar has filled for about 3.5 of its 5 seconds.
  const nlohmann::json* fill = widget(drawn, "LoadingBar/Fill");
  const nlohmann::json* back = widget(drawn, "LoadingBar");
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(back, nullptr);
  float fraction = (*fill)["fill"].get<float>();
  EXPECT_NEAR(fraction, 3.5f / 5.f, 0.02f);
  const auto& r = (*fill)["rect"];
  float x0 = r[0].get<float>(), width = r[2].get<float>();
  int y = static_cast<int>(r[1].get<float>() + r[3].get<float>() * 0.5f);
  int filled = 0, wrong = 0;
  for (int x = static_cast<int>(std::ceil(x0)); x < static_cast<int>(x0 + width); ++x) {
    bool isFill = near(pic.at(x, y), (*fill)["color"], 12);
    bool isBack = near(pic.at(x, y), (*back)["color"], 12);
    float t = (x + 0.5f - x0) / width;
    if (isFill) ++filled;
    if (t < fraction - 0.01f && !isFill) ++wrong;
    if (t > fraction + 0.01f && !isBack) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_NEAR(filled / width, fraction, 0.01f);
}
