#include "platform/render/help_layout.h"

#include <algorithm>

namespace sp::render {

namespace {

// Words onto lines no wider than maxW; a word wider than that stands alone.
std::vector<std::string> wrapHelpText(const std::string& text, float maxW, float size, bool bold,
                                      const MeasureText& measure) {
  std::vector<std::string> out;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    std::string word = text.substr(i, j - i);
    std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && measure(size, bold, tried).x > maxW) {
      out.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    i = j + 1;
  }
  if (!line.empty() || out.empty()) out.push_back(line);
  return out;
}

}  // namespace

HelpLayout layoutHelp(const std::string& title,
                      const std::vector<std::pair<std::string, std::string>>& rows, float windowW,
                      float windowH, const MeasureText& measure) {
  constexpr float kMargin = 16.f, kPad = 20.f, kGap = 20.f;
  HelpLayout out;
  // From the full size down in steps until the box fits.
  for (float fit = 1.f;; fit *= 0.92f) {
    const bool last = fit < 0.3f;
    const float size = 20.f * fit, rowH = 26.f * fit, titleSize = 24.f * fit;
    float keyW = 0.f;
    for (const auto& row : rows) keyW = std::max(keyW, measure(size, true, row.first).x);
    // The text column takes what the window leaves, and no more than reads well.
    float textMax = std::min(windowW - 2.f * kMargin - 2.f * kPad - kGap - keyW, 46.f * size);
    textMax = std::max(textMax, 4.f * size);
    std::vector<std::vector<std::string>> wrapped;
    float textW = 0.f;
    size_t count = 0;
    for (const auto& row : rows) {
      wrapped.push_back(wrapHelpText(row.second, textMax, size, false, measure));
      for (const std::string& l : wrapped.back())
        textW = std::max(textW, measure(size, false, l).x);
      count += wrapped.back().size();
    }
    float titleW = measure(titleSize, true, title).x;
    float boxW = std::max(keyW + kGap + textW, titleW) + 2.f * kPad;
    float boxH = rowH * static_cast<float>(count + 1) + 30.f * fit;
    if (!last && (boxW > windowW - 2.f * kMargin || boxH > windowH - 2.f * kMargin)) continue;
    out.size = size;
    out.titleSize = titleSize;
    out.topLeft = {std::max(kMargin, (windowW - boxW) * 0.5f),
                   std::max(kMargin, (windowH - boxH) * 0.5f)};
    out.bottomRight = out.topLeft + Vec2(boxW, boxH);
    out.titleAt = out.topLeft + Vec2(kPad, 14.f * fit);
    float y = out.topLeft.y + 20.f * fit + rowH;
    for (size_t r = 0; r < rows.size(); ++r) {
      out.lines.push_back(
          {{out.topLeft.x + kPad, y}, true, rows[r].first, measure(size, true, rows[r].first).x});
      for (const std::string& l : wrapped[r]) {
        out.lines.push_back(
            {{out.topLeft.x + kPad + keyW + kGap, y}, false, l, measure(size, false, l).x});
        y += rowH;
      }
    }
    return out;
  }
}

}  // namespace sp::render
