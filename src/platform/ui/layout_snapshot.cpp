#include "platform/ui/layout_snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sp {

namespace {

float layoutScaleOf(const UiRect& r) {
  const Canvas* c = r.canvas();
  float s = c ? c->scaleFactor() : 1.f;
  return s > 0.f ? s : 1.f;
}

void captureLayout(SceneObject& o, int depth, auto& out) {
  if (auto* r = o.getComponent<UiRect>()) {
    const Text* t = o.getComponent<Text>();
    out.push_back({Ref<SceneObject>(&o), Vec2(r->width, r->height),
                   r->localPosition() / layoutScaleOf(*r), t ? t->fontSize : 0, depth});
  }
  for (const auto& ch : o.children()) captureLayout(*ch, depth + 1, out);
}

}  // namespace

void LayoutSnapshot::capture(SceneObject& root) {
  entries_.clear();
  captureLayout(root, 0, entries_);
}

void LayoutSnapshot::apply(float k, Vec2 rootPlace, bool asBar, int minFont) {
  for (const Entry& e : entries_) {
    SceneObject* o = e.object.get();
    if (!o) continue;
    auto* r = o->getComponent<UiRect>();
    if (!r) continue;
    r->setSize(asBar && e.depth == 0 ? e.size.x : e.size.x * k, e.size.y * k);
    Vec2 place = e.depth == 0            ? rootPlace
                 : asBar && e.depth == 1 ? Vec2(e.place.x, e.place.y * k)
                                         : e.place * k;
    r->setLocalPosition(place * layoutScaleOf(*r));
    if (e.font > 0)
      if (auto* t = o->getComponent<Text>())
        t->fontSize = std::max(std::min(minFont, e.font),
                               static_cast<int>(std::lround(static_cast<float>(e.font) * k)));
  }
}

void LayoutSnapshot::restore() {
  if (entries_.empty()) return;
  apply(1.f, entries_.front().place);
}

}  // namespace sp
