#include "platform/render/pad_labels.h"

#include <iterator>

namespace sp::render {

namespace {
// By PadButton: the name on an Xbox-style, a PlayStation-style and a Nintendo-style controller.
constexpr const char* kLabels[][3] = {
    {"A", "Cross", "B"},
    {"B", "Circle", "A"},
    {"X", "Square", "Y"},
    {"Y", "Triangle", "X"},
    {"Back", "Share", "Minus"},
    {"Guide", "PS", "Home"},
    {"Start", "Options", "Plus"},
    {"LS", "L3", "LS"},
    {"RS", "R3", "RS"},
    {"LB", "L1", "L"},
    {"RB", "R1", "R"},
    {"D-pad up", "D-pad up", "D-pad up"},
    {"D-pad down", "D-pad down", "D-pad down"},
    {"D-pad left", "D-pad left", "D-pad left"},
    {"D-pad right", "D-pad right", "D-pad right"},
};
static_assert(std::size(kLabels) == static_cast<size_t>(PadButton::Count));
}  // namespace

std::string padButtonLabel(PadButton b, PadFamily f) {
  auto i = static_cast<size_t>(b);
  return i < std::size(kLabels) ? kLabels[i][static_cast<int>(f)] : "?";
}

const char* padFamilyName(PadFamily f) {
  return f == PadFamily::PlayStation ? "PlayStation-style"
         : f == PadFamily::Nintendo  ? "Nintendo-style"
                                     : "Xbox-style";
}

std::vector<std::pair<std::string, std::string>> padHelpRows(const Controls& controls,
                                                             PadFamily family) {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.emplace_back("Left stick", "drive, walk; move the menu focus");
  rows.emplace_back("Right stick", "look around, flight stick");
  for (const ButtonBinding& b : controls.buttons) {
    if (b.pad.empty()) continue;
    std::string keys;
    for (PadButton p : b.pad) keys += (keys.empty() ? "" : " / ") + padButtonLabel(p, family);
    std::string what = b.action;
    if (b.padKey == Key::Escape) what += " (pause)";
    rows.emplace_back(keys, what);
  }
  rows.emplace_back("D-pad, " + padButtonLabel(PadButton::South, family) + ", " +
                        padButtonLabel(PadButton::East, family),
                    "on menus: move, press, back");
  return rows;
}

}  // namespace sp::render
