// Shakes: a row of swings fixed when the shake starts, played linearly from rest to rest.
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/tween/targets.h"

namespace sp::tween {

namespace {

// Swing offsets at evenly spaced times; the first and last are rest (zero).
std::vector<Vec3> swings(float duration, Vec3 strength, int vibrations, float randomness,
                         bool fadeOut) {
  // There are at least two swings, and a negative vibration count acts as zero. Ten per second
  // over 0.5 s gives 5; over 0.1 s it gives 1, raised to 2.
  int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrations) * duration)));
  Random& rnd = random();
  float wobble = std::clamp(randomness, 0.f, 180.f) / 180.f;
  Vec3 dir{rnd.value() < 0.5f ? -1.f : 1.f, rnd.value() < 0.5f ? -1.f : 1.f,
           rnd.value() < 0.5f ? -1.f : 1.f};
  std::vector<Vec3> out;
  out.reserve(n + 2);
  out.emplace_back(0.f);
  for (int i = 0; i < n; ++i) {
    // With n = 5 the factors are 1, 0.8, 0.6, 0.4 and 0.2; the rest point added after the loop
    // brings the last swing to zero.
    float fade = fadeOut ? 1.f - static_cast<float>(i) / n : 1.f;
    for (int c = 0; c < 3; ++c) {
      // Each axis reverses, then strays by up to twice the wobble. Randomness 90 gives wobble 0.5,
      // so an axis at 1 lands between -2 and 0 and is clamped to -1..0.
      float d = -dir[c];
      if (wobble > 0.f) d += rnd.range(-wobble, wobble) * 2.f;
      dir[c] = std::clamp(d, -1.f, 1.f);
    }
    out.push_back(strength * dir * fade);
  }
  out.emplace_back(0.f);
  return out;
}

Vec3 sample(const std::vector<Vec3>& pts, float p) {
  if (pts.size() < 2) return Vec3(0.f);
  float x = std::clamp(p, 0.f, 1.f) * (pts.size() - 1);
  // Five swings make 7 points and 6 segments: p = 0.25 gives x = 1.5, halfway between points 1 and
  // 2. The cap makes p = 1 read the last segment with f = 1 instead of running past the end.
  std::size_t i = std::min(static_cast<std::size_t>(x), pts.size() - 2);
  float f = x - static_cast<float>(i);
  return pts[i] + (pts[i + 1] - pts[i]) * f;
}

template <class Read, class Write>
Tween shake(Transform& t, float duration, Vec3 strength, int vibrations, float randomness,
            bool fadeOut, Read read, Write write) {
  using Rest = std::decay_t<std::invoke_result_t<Read>>;
  struct State {
    std::vector<Vec3> pts;
    Rest rest;
  };
  // Both lambdas share this state: the start step fills it and the apply step reads it. Every
  // write begins from the stored rest value, so offsets never add up from frame to frame.
  auto st = std::make_shared<State>();
  Tween tw = makeTween(
      &t, duration,
      [=] {
        st->rest = read();
        st->pts = swings(duration, strength, vibrations, randomness, fadeOut);
      },
      [=](float k) { write(st->rest, sample(st->pts, k)); });
  tw.setEase(Ease::Linear);
  return tw;
}

}  // namespace

Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrations, float randomness,
                    bool fadeOut) {
  // The offset multiplies on the right, so it turns about the object's own axes as they stood at
  // rest.
  return shake(
      t, duration, strength, vibrations, randomness, fadeOut, [&t] { return t.localRotation(); },
      [&t](const Quat& rest, Vec3 off) { t.setLocalRotation(rest * math::fromEuler(off)); });
}

Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrations, float randomness,
                 bool fadeOut) {
  return shake(
      t, duration, strength, vibrations, randomness, fadeOut, [&t] { return t.localScale(); },
      [&t](const Vec3& rest, Vec3 off) { t.setLocalScale(rest + off); });
}

Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrations, float randomness,
                    bool snap, bool fadeOut) {
  return shake(
      t, duration, strength, vibrations, randomness, fadeOut, [&t] { return t.localPosition(); },
      [&t, snap](const Vec3& rest, Vec3 off) {
        Vec3 p = rest + off;
        // Rounds the sum, not the offset: rest 1.4 plus 0.3 is written as 2.
        if (snap) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        t.setLocalPosition(p);
      });
}

}  // namespace sp::tween
