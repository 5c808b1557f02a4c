#pragma once
// The tweens of placements, widgets and texts, and the shakes.
#include <string>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/color.h"

namespace sp {

class UiRect;
class OpacityGroup;
class Graphic;
class Image;
class ScrollView;
class Text;

// Used by tweens in their start step: internal.
Tween makeTween(const Tracked* owner, float duration, std::function<void()> start,
                std::function<void(float)> apply);

namespace tween {

// ---- Placement ----
Tween moveTo(Transform& t, Vec3 world, float duration);
Tween moveLocalTo(Transform& t, Vec3 local, float duration);
// A widget's pivot to a point in canvas pixels; snapping rounds every step to whole pixels.
Tween moveTo(UiRect& r, Vec2 canvasPixels, float duration, bool snap = false);
Tween scaleTo(Transform& t, float uniform, float duration);
Tween scaleTo(Transform& t, Vec3 scale, float duration);
// Local rotation to Euler angles (degrees), the shortest way.
Tween rotateTo(Transform& t, Vec3 eulerDegrees, float duration);

// ---- Widgets ----
Tween fadeTo(OpacityGroup& g, float alpha, float duration);
Tween fadeTo(Graphic& g, float alpha, float duration);
Tween colorTo(Graphic& g, Vec4 color, float duration);
Tween fillTo(Image& image, float fill, float duration);
// Normalised scroll positions; the scroll view tells its listeners of every step.
Tween scrollTo(ScrollView& view, Vec2 normalized, float duration);
Tween scrollHorizontalTo(ScrollView& view, float h, float duration);
Tween scrollVerticalTo(ScrollView& view, float v, float duration);

// ---- Texts ----
// Counts the label from `from` to `to` in whole numbers; with scramble, the digits that have
// not settled yet show random digits while it runs.
Tween countTo(Text& label, long long from, long long to, float duration, bool scramble = false);
// Types `target` out over the old text. With richText, markup tags appear whole (they take no
// time); with scramble, the part not typed yet shows random characters.
Tween typeText(Text& label, std::string target, float duration, bool richText = false,
               bool scramble = false);

// ---- Shakes (end where they started) ----
// `vibrations` per second; randomness in degrees (0 keeps each swing opposite the last);
// fadeOut shrinks the swings to nothing by the end. Shakes are linear unless given an ease.
Tween shakeRotation(Transform& t, float duration, Vec3 strengthDegrees, int vibrations = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrations = 10,
                 float randomness = 90.f, bool fadeOut = true);
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrations = 10,
                    float randomness = 90.f, bool snap = false, bool fadeOut = true);

}  // namespace tween
}  // namespace sp
