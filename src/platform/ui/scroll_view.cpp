/*
 * Keeps a scroll position as fractions of the overflow and places the content from it. Drags and
 * direct calls both end in setNormalizedPosition, which clamps, moves the content and then tells
 * the listeners.
 */
#include "platform/ui/scroll_view.h"

#include "platform/ui/opacity_group.h"

namespace sp {

void ScrollView::setNormalizedPosition(Vec2 p) {
  if (p.x != p.x) p.x = 0.f;
  if (p.y != p.y) p.y = 0.f;
  Vec2 c{math::clamp01(p.x), math::clamp01(p.y)};
  // An unchanged position neither moves the content nor raises the event.
  if (c == pos_) return;
  pos_ = c;
  placeContent();
  onValueChanged.invoke(pos_);
}

Vec2 ScrollView::overflow() const {
  UiRect* view = object().getComponent<UiRect>();
  UiRect* c = content.get();
  if (!view || !c) return {0.f, 0.f};
  Vec2 vs = view->pixelSize(), cs = c->pixelSize();
  return {std::max(0.f, cs.x - vs.x), std::max(0.f, cs.y - vs.y)};
}

void ScrollView::placeContent() {
  UiRect* view = object().getComponent<UiRect>();
  UiRect* c = content.get();
  if (!view || !c) return;
  PixelRect vr = view->canvasRect();
  Vec2 cs = c->pixelSize(), over = overflow();
  // Starts from the present place, so an axis that does not scroll keeps its position.
  Vec2 at = c->canvasPosition();
  // Left edge slides left as the horizontal position grows; top edge rises as the vertical
  // position falls.
  if (horizontal) at.x = vr.x - over.x * pos_.x + c->pivot.x * cs.x;
  // Position 1 aligns the top edges; with an overflow of 200, position 0 lifts the content by 200
  // to show its bottom.
  if (vertical) at.y = vr.y + vr.height + over.y * (1.f - pos_.y) - (1.f - c->pivot.y) * cs.y;
  c->setCanvasPosition(at);
}

bool ScrollView::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::BeginDrag || t == PointerEventType::Drag ||
         t == PointerEventType::EndDrag;
}

void ScrollView::onPointer(const PointerEvent& e) {
  if (e.type != PointerEventType::Drag || !OpacityGroup::interactableAt(object())) return;
  Vec2 over = overflow();
  Vec2 p = pos_;
  // Content follows the pointer: 20 pixels right with an overflow of 200 lowers the position by
  // 0.1. Without overflow there is nothing to divide by.
  if (horizontal && over.x > 0.f) p.x -= e.delta.x / over.x;
  if (vertical && over.y > 0.f) p.y -= e.delta.y / over.y;
  setNormalizedPosition(p);
}

}  // namespace sp
