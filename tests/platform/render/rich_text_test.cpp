/*
 * Checks how markup text is cut into styled runs and how colour names and hex codes are read. The
 * tests feed literals to parseRichText and look at the runs it returns, using joined() to compare
 * the visible text apart from its styling. Markup the parser doesn't accept has to come back as
 * plain text.
 */
#include <gtest/gtest.h>

#include "platform/render/rich_text.h"

using namespace sp;
using namespace sp::render;

namespace {
std::string joined(const std::vector<TextRun>& runs) {
  std::string s;
  for (const auto& r : runs) s += r.text;
  return s;
}
}  // namespace

TEST(RichText, TagsStyleTheTextBetweenThem) {
  auto runs = parseRichText("Get <b>500</b> <color=#ff0000>coins</color> <size=40>now</size>");
  // The untagged spaces count as runs of their own: "Get ", "500", " ", "coins", " ", "now" make
  // six.
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(joined(runs), "Get 500 coins now");
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_EQ(runs[1].text, "500");
  ASSERT_TRUE(runs[3].colour.has_value());
  EXPECT_EQ(*runs[3].colour, Vec4(1, 0, 0, 1));
  EXPECT_FALSE(runs[4].colour.has_value());
  ASSERT_TRUE(runs[5].size.has_value());
  EXPECT_FLOAT_EQ(*runs[5].size, 40.f);
}

TEST(RichText, NestedTagsAndLinksReadAsWords) {
  auto runs = parseRichText("<b>A <color=yellow>B</color> C</b> <link=\"terms\">Terms</link>");
  EXPECT_EQ(joined(runs), "A B C Terms");
  EXPECT_TRUE(runs[1].bold);
  ASSERT_TRUE(runs[1].colour.has_value());
  // The closing colour tag ends only the colour, so " C" is still bold.
  EXPECT_TRUE(runs[2].bold);
  EXPECT_FALSE(runs[2].colour.has_value());
}

TEST(RichText, WhatIsNoTagShowsAsWritten) {
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {
      {"a < b", "a < b"},           {"1 <3 you", "1 <3 you"},
      {"</b>stray", "</b>stray"},   {"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
      {"<size=-3>x", "<size=-3>x"}, {"<unknown>x", "<unknown>x"},
      {"open <b", "open <b"},
  };
  for (const auto& c : cases) EXPECT_EQ(joined(parseRichText(c.in)), c.shown) << c.in;
}

TEST(RichText, Colours) {
  EXPECT_EQ(*parseColour("#fff"), Vec4(1, 1, 1, 1));
  // Eight digits carry alpha last: 0x80 is 128 / 255, about 0.502, hence the tolerance.
  EXPECT_NEAR(parseColour("#00000080")->a, 0.5f, 0.01f);
  EXPECT_EQ(*parseColour("RED"), Vec4(1, 0, 0, 1));
  EXPECT_EQ(*parseColour("\"#0000ff\""), Vec4(0, 0, 1, 1));
  EXPECT_FALSE(parseColour("#12345").has_value());
  EXPECT_FALSE(parseColour("#gggggg").has_value());
}
