/*
 * Stores a box as centre and size and derives the corners on demand, so growing it goes through
 * min and max and back by fromMinMax.
 */
#pragma once
// An axis-aligned box in world space: centre and size (renderer and collider bounds).
#include <algorithm>

#include "platform/math/math.h"

namespace sp {

struct Bounds {
  Vec3 center{0.f};
  Vec3 size{0.f};

  // A default box is a point at the origin, so encapsulating into it keeps the origin inside.
  Bounds() = default;
  Bounds(const Vec3& c, const Vec3& s) : center(c), size(s) {}
  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }

  Vec3 extents() const { return size * 0.5f; }
  Vec3 min() const { return center - extents(); }
  Vec3 max() const { return center + extents(); }
  bool contains(const Vec3& p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  bool intersects(const Bounds& o) const {
    // Boxes that merely touch count as intersecting.
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  void encapsulate(const Vec3& p) {
    Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = fromMinMax(lo, hi);
  }
  void encapsulate(const Bounds& b) {
    Vec3 lo = glm::min(min(), b.min()), hi = glm::max(max(), b.max());
    *this = fromMinMax(lo, hi);
  }
  // The world box around a local box (centre, size) placed by a matrix.
  static Bounds transformed(const Mat4& m, const Vec3& localCenter, const Vec3& localSize) {
    Vec3 c = Vec3(m * Vec4(localCenter, 1.f));
    Vec3 e = localSize * 0.5f;
    Vec3 we{0.f};
    // m[j][i] is column j, row i. Absolute values add up the reach of the turned axes: half size
    // (1, 2, 3) turned 90 degrees about y becomes (3, 2, 1).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) we[i] += std::abs(m[j][i]) * e[j];
    return {c, we * 2.f};
  }
};

}  // namespace sp
