/*
 * Turns one shared generator into ranges and shape samples, so each draw shifts the results that
 * follow; shape points come from the enclosing cube or square and are redrawn until one falls
 * inside.
 */
#include "platform/core/random.h"

namespace sp {

int Random::range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

float Random::range(float a, float b) {
  if (b < a) std::swap(a, b);
  if (b == a) return a;
  // The distribution excludes its upper bound, so nextafter raises it to let b itself be drawn.
  std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.f));
  float v = d(gen_);
  return v > b ? b : v;
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    Vec2 p(range(-1.f, 1.f), range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    float l = glm::length(p);
    // A point too near the centre is redrawn, since dividing by a tiny length gives no dependable
    // direction.
    if (l > 1e-3f) return p / l;
  }
}

}  // namespace sp
