#pragma once
// A widget subtree's layout as it was built (sizes, places in reference units, font sizes),
// so it can be shown at another size and put back: a slimmer bar, smaller buttons.
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace sp {

class SceneObject;

class LayoutSnapshot {
 public:
  // The root and every widget under it, as they are now.
  void capture(SceneObject& root);
  bool captured() const { return !entries_.empty(); }
  // Every size and font times `k` (fonts no smaller than `minFont`), the widgets under the
  // root placed k times as far from their parents, the root itself at `rootPlace` (reference
  // units from its parent). `asBar`: a bar made lower, not narrower: the root keeps its width
  // and its direct children their x.
  void apply(float k, Vec2 rootPlace, bool asBar = false, int minFont = 10);
  // As captured.
  void restore();
  // The root's place when captured, in reference units.
  Vec2 rootPlace() const { return entries_.empty() ? Vec2(0.f) : entries_.front().place; }
  Vec2 rootSize() const { return entries_.empty() ? Vec2(0.f) : entries_.front().size; }

 private:
  struct Entry {
    Ref<SceneObject> object;
    Vec2 size, place;  // reference units
    int font;          // 0: no text
    int depth;         // 0 the root, 1 its children...
  };
  std::vector<Entry> entries_;
};

}  // namespace sp
