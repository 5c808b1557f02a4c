#pragma once
// The rectangle of a widget. Its position is the object's placement: the pivot's point in
// canvas pixels (origin bottom-left), children offset in pixels from their parent's pivot.
// Width and height are reference units; on screen they are width × scale factor × the uniform
// scale of the object and its parents.
#include "platform/core/engine.h"

namespace sp {

class Canvas;

struct PixelRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;  // bottom-left corner and size
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UiRect : public Component {
  SP_COMPONENT(UiRect)
 public:
  UiRect() = default;
  UiRect(float w, float h) : width(w), height(h) {}

  float width = 100.f;
  float height = 100.f;
  Vec2 pivot{0.5f, 0.5f};

  // The nearest canvas above (or on) this object, inactive ones included.
  Canvas* canvas() const;
  // The canvas on the root of this object's hierarchy.
  Canvas* rootCanvas() const;

  // The pivot's point in canvas pixels.
  Vec2 canvasPosition() const;
  void setCanvasPosition(Vec2 pixels);
  // Offset from the parent's pivot, pixels.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 pixels);
  // The same offset given in reference units (times the canvas scale factor now), for layouts
  // made at the reference resolution.
  void setLocalPositionScaled(Vec2 reference);
  // Size in canvas pixels.
  Vec2 pixelSize() const;
  // The rectangle in canvas pixels (rotation left out).
  PixelRect canvasRect() const;
  // Rotation about the screen's normal, degrees.
  float rotationDegrees() const;
  void setSize(float w, float h) {
    width = w;
    height = h;
  }
};

}  // namespace sp
