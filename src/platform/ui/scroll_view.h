#pragma once
// A scroll view: a viewport (its own rectangle) over a larger content rectangle. The normalised
// positions run 0..1: horizontal 0 shows the content's left edge, vertical 1 its top edge.
#include "platform/ui/pointer.h"
#include "platform/ui/ui_rect.h"

namespace sp {

class ScrollView : public Component, public PointerHandler {
  SP_COMPONENT(ScrollView)
 public:
  bool horizontal = true;
  bool vertical = true;
  Ref<UiRect> content{"content"};
  // Raised with (horizontal, vertical) whenever either changes, by drag, code or tween.
  ActionList<Vec2> onValueChanged;

  float horizontalNormalizedPosition() const { return pos_.x; }
  float verticalNormalizedPosition() const { return pos_.y; }
  Vec2 normalizedPosition() const { return pos_; }
  // Clamped to 0..1.
  void setHorizontalNormalizedPosition(float h) { setNormalizedPosition({h, pos_.y}); }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({pos_.x, v}); }
  void setNormalizedPosition(Vec2 p);

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onStart() override { placeContent(); }

 private:
  void placeContent();
  Vec2 overflow() const;
  Vec2 pos_{0.f, 1.f};
};

}  // namespace sp
