/*
 * Builds tweens that move a target from its present value to a given one. The start step reads the
 * value into a shared holder and the apply step blends from it, so a delayed tween sets out from
 * where the target is once the delay ends. The target is captured by reference and is also the
 * tween's owner, which ties the tween to its life.
 */
#include <cmath>
#include <memory>

#include "platform/tween/targets.h"
#include "platform/ui/ui_rect.h"

namespace sp::tween {

Tween moveTo(Transform& t, Vec3 world, float duration) {
  auto from = std::make_shared<Vec3>();
  return makeTween(
      &t, duration, [&t, from] { *from = t.position(); },
      [&t, from, world](float k) { t.setPosition(*from + (world - *from) * k); });
}

Tween moveLocalTo(Transform& t, Vec3 local, float duration) {
  auto from = std::make_shared<Vec3>();
  return makeTween(
      &t, duration, [&t, from] { *from = t.localPosition(); },
      [&t, from, local](float k) { t.setLocalPosition(*from + (local - *from) * k); });
}

Tween moveTo(UiRect& r, Vec2 to, float duration, bool snap) {
  auto from = std::make_shared<Vec2>();
  return makeTween(
      &r, duration, [&r, from] { *from = r.canvasPosition(); },
      [&r, from, to, snap](float k) {
        Vec2 p = *from + (to - *from) * k;
        // Only the written point is rounded; the stored start stays exact, so rounding errors do
        // not build up over the steps.
        if (snap) p = {std::round(p.x), std::round(p.y)};
        r.setCanvasPosition(p);
      });
}

Tween scaleTo(Transform& t, Vec3 scale, float duration) {
  auto from = std::make_shared<Vec3>();
  return makeTween(
      &t, duration, [&t, from] { *from = t.localScale(); },
      [&t, from, scale](float k) { t.setLocalScale(*from + (scale - *from) * k); });
}

Tween scaleTo(Transform& t, float uniform, float duration) {
  return scaleTo(t, Vec3(uniform), duration);
}

Tween rotateTo(Transform& t, Vec3 euler, float duration) {
  auto from = std::make_shared<Quat>();
  // Converted once, at the call; slerp then blends rotations rather than separate angles.
  Quat to = math::fromEuler(euler);
  return makeTween(
      &t, duration, [&t, from] { *from = t.localRotation(); },
      [&t, from, to](float k) { t.setLocalRotation(math::slerp(*from, to, k)); });
}

}  // namespace sp::tween
