#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace sp {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
};

// The ease of every tween that does not choose one: quick start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluateEase(Ease ease, float t);
const char* easeName(Ease ease);

}  // namespace sp
