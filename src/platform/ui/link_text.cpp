/*
 * Finds which link of a rich-text label lies under a point. A click goes to linkAt, which lays the
 * visible text out again in lines, finds the character hit and looks it up in the ranges from
 * links(); tapLink goes by name and skips the geometry. Nothing is cached, so a changed text
 * counts from the next call. The ranges and the hit must index the same visible text, so links()
 * has to skip just what stripMarkup removes.
 */
#include "platform/ui/link_text.h"

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sp {

Text* LinkText::label() const {
  return object().getComponent<Text>();
}

namespace {
// The name in <link="name"> or <link=name>; empty when the tag is no link opening.
bool linkOpening(const std::string& tag, std::string& name) {
  static const std::string kOpen = "<link=";
  if (tag.compare(0, kOpen.size(), kOpen) != 0) return false;
  // Drops the prefix and the closing '>': "<link=ab>" has 9 characters, so 9 - 6 - 1 = 2 remain.
  name = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  return true;
}
}  // namespace

// Gives half-open ranges of visible characters: "Go <link=a>now</link>" yields a from 3 to 6. A
// link never closed runs to the end of the text.
std::vector<LinkText::Link> LinkText::links() const {
  std::vector<Link> out;
  Text* t = label();
  if (!t) return out;
  const std::string& s = t->text();
  int visible = 0;
  int open = -1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '<') {
      std::size_t close = s.find('>', i);
      if (close != std::string::npos) {
        std::string tag = s.substr(i, close - i + 1);
        std::string name;
        if (linkOpening(tag, name)) {
          out.push_back({name, visible, visible});
          open = static_cast<int>(out.size()) - 1;
        } else if (tag == "</link>" && open >= 0) {
          out[open].last = visible;
          open = -1;
        }
        i = close;
        continue;
      }
    }
    ++visible;
  }
  if (open >= 0) out[open].last = visible;
  return out;
}

namespace {
struct Glyph {
  int index;  // in the visible text
  float x0, x1;
};
struct Line {
  std::vector<Glyph> glyphs;
  float width = 0.f;
};
}  // namespace

std::string LinkText::linkAt(Vec2 p) const {
  Text* t = label();
  UiRect* r = object().getComponent<UiRect>();
  if (!t || !r) return "";
  PixelRect pr = r->canvasRect();
  Canvas* c = r->canvas();
  const UiSystem& ui = UiSystem::of(engine());
  const float size = t->fontSize * (c ? c->scaleFactor() : 1.f);
  const std::string vis = stripMarkup(t->text());

  // Word by word, wrapping at the width, as the label is drawn.
  std::vector<Line> lines(1);
  std::size_t i = 0;
  while (i < vis.size()) {
    if (vis[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    // A chunk is the spaces before a word plus the word, so j always moves past i.
    std::size_t j = i;
    while (j < vis.size() && vis[j] == ' ') ++j;
    while (j < vis.size() && vis[j] != ' ' && vis[j] != '\n') ++j;
    std::size_t from = i;
    float w = ui.measure(size, std::string_view(vis).substr(from, j - from));
    // A word wider than the label stays whole on its line: wrapping needs glyphs already there,
    // which also avoids an empty line before it. The half pixel absorbs rounding.
    if (pr.width > 0.f && lines.back().width + w > pr.width + 0.5f &&
        !lines.back().glyphs.empty()) {
      lines.emplace_back();
      while (from < j && vis[from] == ' ') ++from;
      w = ui.measure(size, std::string_view(vis).substr(from, j - from));
    }
    Line& line = lines.back();
    for (std::size_t k = from; k < j; ++k) {
      // Edges come from measuring growing prefixes of the chunk, so each glyph starts exactly
      // where the one before it ends.
      float x0 = line.width + ui.measure(size, std::string_view(vis).substr(from, k - from));
      float x1 = line.width + ui.measure(size, std::string_view(vis).substr(from, k + 1 - from));
      line.glyphs.push_back({static_cast<int>(k), x0, x1});
    }
    line.width += w;
    i = j;
  }

  const float lh = std::max(1.f, size * ui.lineHeight);
  const float total = lh * lines.size();
  const int a = static_cast<int>(t->alignment);
  // Relies on the alignments being numbered row by row, three to a row: 5 gives column 2 (right)
  // and row 1 (middle).
  const int col = a % 3, row = a / 3;
  float top = pr.y + pr.height;
  if (row == 1) top -= (pr.height - total) * 0.5f;
  if (row == 2) top -= pr.height - total;
  int li = static_cast<int>(std::floor((top - p.y) / lh));
  if (li < 0 || li >= static_cast<int>(lines.size())) return "";
  const Line& line = lines[li];
  float left = pr.x;
  if (col == 1) left += (pr.width - line.width) * 0.5f;
  if (col == 2) left += pr.width - line.width;
  int hit = -1;
  for (const Glyph& g : line.glyphs)
    if (p.x >= left + g.x0 && p.x < left + g.x1) hit = g.index;
  // Points beside the line's text hit nothing, even inside the label's rectangle.
  if (hit < 0) return "";
  for (const Link& k : links())
    if (hit >= k.first && hit < k.last) return k.name;
  return "";
}

// With several links of the same name the listeners still run once.
bool LinkText::tapLink(const std::string& name) {
  for (const Link& k : links()) {
    if (k.name == name) {
      onLinkClicked.invoke(name);
      return true;
    }
  }
  return false;
}

void LinkText::onPointer(const PointerEvent& e) {
  std::string name = linkAt(e.position);
  if (!name.empty()) onLinkClicked.invoke(name);
}

}  // namespace sp
