/*
 * Loads key bindings from JSON and checks them from both sides: the shipped file must parse
 * without a warning and give the expected keys, while damaged or absent files must still yield
 * usable controls and leave a log line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/controls.h"
#include "test_support.h"

using namespace sp::render;

TEST(Controls, TheShippedFileBindsTheIssuedKeys) {
  sp::LogCapture log(sp::LogLevel::Warning);
  Controls c = loadControls(sptest::sourceDataDir() + "/controls.json");
  EXPECT_TRUE(log.lines().empty());
  // Returns a pointer into c.axes, or null when the name is absent, so it holds only while c is
  // alive and unchanged.
  auto axis = [&](const std::string& n) -> const AxisBinding* {
    for (const auto& a : c.axes)
      if (a.name == n) return &a;
    return nullptr;
  };
  ASSERT_NE(axis("Vertical"), nullptr);
  EXPECT_EQ(axis("Vertical")->positive, (std::vector<Key>{Key::W, Key::Up}));
  EXPECT_EQ(axis("Horizontal")->negative, (std::vector<Key>{Key::A, Key::Left}));
  EXPECT_EQ(axis("PlaneVertical")->positive, (std::vector<Key>{Key::I}));
  EXPECT_EQ(axis("PlaneHorizontal")->negative, (std::vector<Key>{Key::J}));
  auto button = [&](const std::string& n) -> const ButtonBinding* {
    for (const auto& b : c.buttons)
      if (b.action == n) return &b;
    return nullptr;
  };
  for (auto [action, key] : {std::pair{"Fire", Key::Space},
                             {"Boost", Key::LeftShift},
                             {"Transform", Key::T},
                             {"Fly", Key::F},
                             {"Launcher", Key::E}}) {
    ASSERT_NE(button(action), nullptr) << action;
    // Only the first key is compared, so an action may list further keys after it.
    EXPECT_EQ(button(action)->keys.front(), key) << action;
  }
  EXPECT_FALSE(c.help.empty());
}

TEST(Controls, BrokenFileOrEntriesFallBackWithALogLine) {
  sptest::TempDir dir;
  // Unparsable text and a non-object root give the default axes. In the third case the nameless
  // axis is dropped and "Vertical" stays despite its unknown key, which leaves 1.
  struct Case {
    const char* text;
    size_t axes;
  } cases[] = {
      {"not json", Controls::defaults().axes.size()},
      {"[1, 2]", Controls::defaults().axes.size()},
      {R"({"axes": [{"positive": ["W"]}, {"name": "Vertical", "positive": ["Nope", "W"]}]})", 1},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // loadControls reads it.
    std::ofstream(dir.file("controls.json")) << c.text;
    sp::LogCapture log(sp::LogLevel::Warning);
    Controls got = loadControls(dir.file("controls.json"));
    EXPECT_EQ(got.axes.size(), c.axes) << c.text;
    EXPECT_FALSE(log.lines().empty()) << c.text;
  }
  sp::LogCapture log(sp::LogLevel::Warning);
  EXPECT_EQ(loadControls(dir.file("missing.json")).buttons.size(),
            Controls::defaults().buttons.size());
  EXPECT_FALSE(log.lines().empty());
}
