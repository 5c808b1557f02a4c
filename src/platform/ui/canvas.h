#pragma once
// A canvas: the root of a widget hierarchy drawn over the scene. Its rectangles are placed in
// canvas pixels (origin bottom-left); their sizes are in reference-resolution units and grow by
// the scale factor, so a layout made for the reference resolution fits any screen.
#include "platform/core/engine.h"
#include "platform/gfx/camera.h"

namespace sp {

class Canvas : public Component {
  SP_COMPONENT(Canvas)
 public:
  // Layout resolution the designer worked in.
  float referenceWidth = 1280.f;
  float referenceHeight = 720.f;
  // 0 matches the screen's width, 1 its height; in between blends the two (geometrically).
  float matchWidthOrHeight = 0.5f;
  // Higher draws later and takes the pointer first; ties go by creation order.
  int sortOrder = 0;
  // The camera that shows the scene under this canvas (none: the screen).
  Ref<Camera> camera{"camera"};

  // Pixel size: the screen's unless set for this canvas.
  float pixelWidth() const;
  float pixelHeight() const;
  void setPixelSize(float width, float height);
  // Pixels per reference unit.
  float scaleFactor() const;
  // Fixes the scale factor (0 goes back to the computed one).
  void setScaleFactor(float s) { fixedScale_ = s; }

  void onCreate() override;

 private:
  float fixedWidth_ = 0.f, fixedHeight_ = 0.f, fixedScale_ = 0.f;
};

}  // namespace sp
