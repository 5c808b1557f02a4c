/*
 * Converts between an object's transform and canvas pixels. World positions go through the nearest
 * canvas's inverse transform and are then shifted by canvasOrigin(); sizes combine reference
 * units, the canvas scale factor and the object's scale relative to the canvas. canvasRect() joins
 * both results around the pivot.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/ui/canvas.h"

namespace sp {

Canvas* UiRect::canvas() const {
  return object().getComponentInParent<Canvas>(true);
}

Canvas* UiRect::rootCanvas() const {
  SceneObject& r = object().root();
  return r.getComponent<Canvas>();
}

namespace {
const Transform* canvasTransform(const UiRect& r) {
  Canvas* c = r.canvas();
  return c ? &c->object().transform() : nullptr;
}

// A canvas whose object has a rectangle covers the screen with it, pivot at the screen's
// centre, so the widgets under it are laid out from the centre and stay there whatever the
// screen size. A canvas without one keeps its origin at the bottom-left corner.
Vec2 canvasOrigin(const UiRect& r) {
  Canvas* c = r.canvas();
  if (!c || !c->object().getComponent<UiRect>()) return Vec2(0.f);
  return {c->pixelWidth() * 0.5f, c->pixelHeight() * 0.5f};
}
}  // namespace

Vec2 UiRect::canvasPosition() const {
  const Transform* ct = canvasTransform(*this);
  // The canvas's own rectangle sits at the screen's centre whatever its transform says.
  if (ct && &ct->object() == &object()) {
    Vec2 o = canvasOrigin(*this);
    if (o != Vec2(0.f)) return o;
  }
  Vec3 w = object().transform().position();
  if (ct && &ct->object() != &object()) w = ct->inverseTransformPoint(w);
  return Vec2(w.x, w.y) + canvasOrigin(*this);
}

void UiRect::setCanvasPosition(Vec2 p) {
  Transform& t = object().transform();
  const Transform* ct = canvasTransform(*this);
  // The canvas's own rectangle takes its position from the screen, so a move is ignored.
  if (ct && &ct->object() == &object() && canvasOrigin(*this) != Vec2(0.f)) return;
  p -= canvasOrigin(*this);
  // Only x and y are replaced; the depth relative to the canvas is kept.
  Vec3 local = ct ? ct->inverseTransformPoint(t.position()) : t.position();
  Vec3 target(p.x, p.y, local.z);
  t.setPosition(ct && &ct->object() != &object() ? ct->transformPoint(target) : target);
}

Vec2 UiRect::localPosition() const {
  const Vec3& p = object().transform().localPosition();
  return {p.x, p.y};
}

void UiRect::setLocalPosition(Vec2 p) {
  Transform& t = object().transform();
  t.setLocalPosition({p.x, p.y, t.localPosition().z});
}

void UiRect::setLocalPositionScaled(Vec2 reference) {
  Canvas* c = canvas();
  setLocalPosition(reference * (c ? c->scaleFactor() : 1.f));
}

Vec2 UiRect::pixelSize() const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.f;
  Vec3 scale = object().transform().lossyScale();
  if (c) {
    // The canvas's own scale is divided out, since the scale factor already covers it. Width 100,
    // factor 1.5 and relative scale 2 give 300 pixels.
    Vec3 cs = c->object().transform().lossyScale();
    if (cs.x != 0.f) scale.x /= cs.x;
    if (cs.y != 0.f) scale.y /= cs.y;
  }
  return {width * s * std::fabs(scale.x), height * s * std::fabs(scale.y)};
}

PixelRect UiRect::canvasRect() const {
  Vec2 pos = canvasPosition(), size = pixelSize();
  return {pos.x - pivot.x * size.x, pos.y - pivot.y * size.y, size.x, size.y};
}

float UiRect::rotationDegrees() const {
  float z = object().transform().eulerAngles().z;
  // Angles above 180 become negative turns: 350 gives -10.
  return z > 180.f ? z - 360.f : z;
}

}  // namespace sp
