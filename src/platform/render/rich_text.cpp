#include "platform/render/rich_text.h"
#include "platform/core/text_case.h"

#include <cctype>
#include <cstdlib>

namespace sp::render {

namespace {

std::string_view unquote(std::string_view v) {
  // The length test keeps a single quote mark from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

std::optional<Vec4> parseColour(std::string_view s) {
  s = unquote(s);
  if (!s.empty() && s[0] == '#') {
    std::string hex(s.substr(1));
    for (char c : hex)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto byte = [&](int i) {
      return std::strtol(hex.substr(i * 2, 2).c_str(), nullptr, 16) / 255.f;
    };
    return Vec4(byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.f);
  }
  static const struct {
    const char* name;
    Vec4 c;
  } named[] = {
      {"black", {0, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"brown", {0.65f, 0.16f, 0.16f, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}},
  };
  std::string l = sp::toLower(s);
  for (const auto& n : named)
    if (l == n.name) return n.c;
  return std::nullopt;
}

std::vector<TextRun> parseRichText(std::string_view in) {
  std::vector<TextRun> runs;
  int bold = 0, italic = 0;
  std::vector<Vec4> colours;
  std::vector<float> sizes;
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    TextRun r;
    r.text = std::move(current);
    r.bold = bold > 0;
    r.italic = italic > 0;
    if (!colours.empty()) r.colour = colours.back();
    if (!sizes.empty()) r.size = sizes.back();
    runs.push_back(std::move(r));
    current.clear();
  };
  size_t i = 0;
  while (i < in.size()) {
    if (in[i] == '<') {
      size_t close = in.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = in.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        size_t eq = body.find('=');
        std::string name = sp::toLower(body.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
        bool known = true;
        // State changes apply to the text after the tag.
        auto change = [&](auto&& fn) {
          flush();
          fn();
        };
        if (name == "b" && eq == std::string_view::npos) {
          if (closing && bold == 0)
            known = false;
          else
            change([&] { bold += closing ? -1 : 1; });
        } else if (name == "i" && eq == std::string_view::npos) {
          if (closing && italic == 0)
            known = false;
          else
            change([&] { italic += closing ? -1 : 1; });
        } else if (name == "color") {
          if (closing) {
            if (colours.empty())
              known = false;
            else
              change([&] { colours.pop_back(); });
          } else if (auto c = parseColour(value)) {
            change([&] { colours.push_back(*c); });
          } else {
            known = false;
          }
        } else if (name == "size") {
          if (closing) {
            if (sizes.empty())
              known = false;
            else
              change([&] { sizes.pop_back(); });
          } else {
            char* end = nullptr;
            std::string v(unquote(value));
            float s = std::strtof(v.c_str(), &end);
            if (!v.empty() && end && *end == '\0' && s > 0.f)
              change([&] { sizes.push_back(s); });
            else
              known = false;
          }
        } else if (name == "link") {
          // Links read as plain words; the label's own component reports taps on them.
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    current.push_back(in[i]);
    ++i;
  }
  flush();
  return runs;
}

}  // namespace sp::render
