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
  name = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  return true;
}
}  // namespace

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

std::string LinkText::linkAt(Vec2 p) const {
  Text* t = label();
  UiRect* r = object().getComponent<UiRect>();
  if (!t || !r) return "";
  PixelRect pr = r->canvasRect();
  Canvas* c = r->canvas();
  UiSystem& ui = UiSystem::of(engine());
  float px = t->fontSize * (c ? c->scaleFactor() : 1.f);
  float adv = std::max(1.f, px * ui.glyphAdvance), lh = std::max(1.f, px * ui.lineHeight);
  int line = static_cast<int>(std::floor((pr.y + pr.height - p.y) / lh));
  int col = static_cast<int>(std::floor((p.x - pr.x) / adv));
  if (line < 0 || col < 0) return "";
  int perLine = std::max(1, static_cast<int>(pr.width / adv));
  // Lay the visible text out line by line to find the character under the point.
  std::string vis = stripMarkup(t->text());
  int l = 0, x = 0, hitIndex = -1;
  for (int i = 0; i < static_cast<int>(vis.size()); ++i) {
    if (vis[i] == '\n') {
      ++l;
      x = 0;
      continue;
    }
    if (x >= perLine) {
      ++l;
      x = 0;
    }
    if (l == line && x == col) {
      hitIndex = i;
      break;
    }
    ++x;
  }
  if (hitIndex < 0) return "";
  for (const Link& k : links())
    if (hitIndex >= k.first && hitIndex < k.last) return k.name;
  return "";
}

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
