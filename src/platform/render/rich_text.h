#pragma once
// Rich-text markup of labels, split into styled runs: <b>, <i>, <color=#rrggbb[aa]> or
// <color=name>, <size=N> and <link=...> (drawn as its words). A tag that is not one of these
// shows as written, as does a closing tag with nothing open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace sp::render {

struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Vec4> colour;  // none: the label's colour
  std::optional<float> size;   // none: the label's size (reference units)
};

std::vector<TextRun> parseRichText(std::string_view markup);
// A colour by name (red, yellow, ...) or #rgb, #rrggbb, #rrggbbaa.
std::optional<Vec4> parseColour(std::string_view s);

}  // namespace sp::render
