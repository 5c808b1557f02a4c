/*
 * Lays children out by computing each cell's offset from the container's top-left corner and
 * turning it into a position relative to the pivot. Offsets are in reference units and grow
 * downwards, while local positions are in scaled pixels and grow upwards.
 */
#include "platform/ui/grid_layout.h"

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace sp {

void GridLayout::layoutNow() {
  UiRect* own = object().getComponent<UiRect>();
  Canvas* canvas = own ? own->canvas() : object().getComponentInParent<Canvas>(true);
  float s = canvas ? canvas->scaleFactor() : 1.f;
  // The container's top-left corner in its own (unscaled) space.
  Vec2 origin{0.f, 0.f};
  // A 400 by 200 container with a centred pivot at scale 1 gives (-200, 100).
  if (own) origin = {-own->pivot.x * own->width * s, (1.f - own->pivot.y) * own->height * s};
  int index = 0;
  for (const auto& ch : object().children()) {
    if (!ch->activeSelf()) continue;
    UiRect* r = ch->getComponent<UiRect>();
    if (!r) continue;
    int col = columns > 0 ? index % columns : index;
    int row = columns > 0 ? index / columns : 0;
    // Counted only here, so inactive children and those without a rectangle leave no gap.
    ++index;
    if (resizeChildren) r->setSize(cellSize.x, cellSize.y);
    float left = paddingLeft + col * (cellSize.x + spacing.x);
    float top = paddingTop + row * (cellSize.y + spacing.y);
    // Read after the resize, as the pivot offset depends on the final size.
    Vec2 size{r->width, r->height};
    Vec2 local{origin.x + (left + r->pivot.x * size.x) * s,
               origin.y - (top + (1.f - r->pivot.y) * size.y) * s};
    r->setLocalPosition(local);
  }
}

}  // namespace sp
