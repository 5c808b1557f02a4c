#pragma once
// The one seedable random source, so runs and tests repeat.
#include <cstdint>
#include <random>

#include "platform/math/math.h"

namespace sp {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // [a, b); b <= a gives a.
  int range(int a, int b);
  // [a, b]; b < a swaps.
  float range(float a, float b);
  float value() { return range(0.f, 1.f); }
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();
  Vec3 onUnitSphere();
  // The next raw draw, without drawing it (a replay compares the source's state).
  std::uint64_t peek() const {
    std::mt19937_64 copy = gen_;
    return copy();
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace sp
