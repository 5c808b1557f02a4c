#pragma once
// The F1 help laid out for the window: a key column and a text column, long texts wrapped onto
// more lines, the type made smaller until the box fits the window's width and height.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/math.h"

namespace sp::render {

struct HelpLine {
  Vec2 at;  // window pixels, y down: the line's top left
  bool bold;
  std::string text;
  float width;
};

struct HelpLayout {
  Vec2 topLeft{0.f}, bottomRight{0.f};  // the box, window pixels
  float titleSize = 0.f, size = 0.f;
  Vec2 titleAt{0.f};
  std::vector<HelpLine> lines;
};

// measure(size, bold, text) is the painter's: the width and height of one line.
using MeasureText = std::function<Vec2(float size, bool bold, const std::string& text)>;

HelpLayout layoutHelp(const std::string& title,
                      const std::vector<std::pair<std::string, std::string>>& rows, float windowW,
                      float windowH, const MeasureText& measure);

}  // namespace sp::render
