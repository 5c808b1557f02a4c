/*
 * Rotation, angle and vector helpers on top of glm, working in degrees at the interface and
 * radians inside. Small inputs are caught with kEpsilon before divisions, so zero vectors and
 * empty ranges give a defined result instead of NaN. Angle stepping rests on wrapAngle, and
 * rotation stepping on angle and slerp.
 */
#include "platform/math/math.h"

#include <cmath>

namespace sp::math {

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDegToRad, normalize(axis));
}

Quat fromEuler(const Vec3& d) {
  return fromEuler(d.x, d.y, d.z);
}

Quat fromEuler(float x, float y, float z) {
  // z first, then x, then y: q = qy * qx * qz.
  return angleAxis(y, kUp) * angleAxis(x, kRight) * angleAxis(z, kForward);
}

// Maps to [0, 360): -90 becomes 270. Values within 1e-4 below 360 turn into 0, so rounding noise
// around zero does not read back as almost a full turn.
static float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f - 1e-4f) r = 0.f;
  return r;
}

Vec3 toEuler(const Quat& qIn) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // glm is column-major: m[col][row]. For R = Ry * Rx * Rz:
  //   R(1,2) = -sin x, R(0,2) = cos x sin y, R(2,2) = cos x cos y,
  //   R(1,0) = cos x sin z, R(1,1) = cos x cos z.
  auto R = [&](int row, int col) { return m[col][row]; };
  // Rounding can push the matrix element slightly past 1, where asin would return NaN.
  float sx = clamp(-R(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90 degrees cos x goes to zero, and with it both arguments of each atan2 below,
  // so yaw and roll can no longer be told apart.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Gimbal lock: fold the roll into the yaw.
    z = 0.f;
    // With the roll set to 0, R(2,0) is -sin y and R(0,0) is cos y, which gives the yaw directly.
    y = std::atan2(-R(2, 0), R(0, 0));
  }
  return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = normalize(forward);
  if (glm::dot(f, f) < kEpsilon) return identity();
  // up x forward gives right in these axes: (0,1,0) x (0,0,1) = (1,0,0). Swapping the operands
  // would mirror the basis.
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < kEpsilon) {
    // forward parallel to up: pick any right that is perpendicular.
    r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kForward, f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  // q and -q are the same rotation. A negative dot product means the pair lies the long way round,
  // so one is negated.
  Quat bb = glm::dot(a, b) < 0.f ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = glm::dot(a, b) < 0.f ? -b : b;
  // Blends the components and normalises, which is cheaper than slerp but does not turn at an even
  // rate.
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

float angle(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle, hence the factor 2 below: identity against a
  // 90 degree turn gives 0.7071, acos 45, result 90. fabs makes q and -q count as equal.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = clamp(d, 0.f, 1.f);
  return 2.f * std::acos(d) * kRadToDeg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float a = angle(from, to);
  if (a < 1e-4f) return to;
  // 90 degrees apart with maxDegrees 30 gives t = 1/3. The test above keeps the division away from
  // zero.
  return slerp(from, to, std::fmin(1.f, maxDegrees / a));
}

float angle(const Vec3& a, const Vec3& b) {
  float la = length(a), lb = length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.f;
  return std::acos(clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)) * kRadToDeg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  float a = angle(from, to);
  // Forward to right about up is +90, since their cross product points along up. Parallel or
  // opposite vectors have a zero cross product and keep the positive sign.
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -a : a;
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * clamp01(t);
}

float inverseLerp(float a, float b, float v) {
  // An empty range gives 0. A falling range works too: a = 10, b = 0, v = 2.5 gives 0.75.
  if (std::fabs(b - a) < kEpsilon) return 0.f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float dist = length(d);
  if (dist <= maxDelta || dist < kEpsilon) return target;
  return current + d / dist * maxDelta;
}

float wrapAngle(float degrees) {
  // fmod keeps the sign, so r lies between -360 and 360 and one correction is enough: 270 becomes
  // -90 and -180 becomes 180.
  float r = std::fmod(degrees, 360.f);
  if (r <= -180.f) r += 360.f;
  if (r > 180.f) r -= 360.f;
  return r;
}

float clampAngle(float degrees, float lo, float hi) {
  return clamp(wrapAngle(degrees), lo, hi);
}

float deltaAngle(float current, float target) {
  return wrapAngle(target - current);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  // The result is not wrapped. From 358 to 10 the delta is 12, so a step of 5 returns 363.
  if (-maxDelta < d && d < maxDelta) return target;
  return moveTowards(current, current + d, maxDelta);
}

float repeat(float t, float length) {
  if (length <= 0.f) return 0.f;
  // floor, unlike fmod, handles negative t: t = -1 with length 3 gives -1 + 3 = 2. The clamp
  // absorbs rounding at the ends.
  return clamp(t - std::floor(t / length) * length, 0.f, length);
}

float pingPong(float t, float length) {
  if (length <= 0.f) return 0.f;
  // Folds a period of twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
  t = repeat(t, length * 2.f);
  return length - std::fabs(t - length);
}

float length(const Vec3& v) {
  return std::sqrt(glm::dot(v, v));
}
float distance(const Vec3& a, const Vec3& b) {
  return length(a - b);
}
Vec3 normalize(const Vec3& v) {
  float l = length(v);
  return l < kEpsilon ? Vec3(0.f) : v / l;
}
float dot(const Vec3& a, const Vec3& b) {
  return glm::dot(a, b);
}
Vec3 cross(const Vec3& a, const Vec3& b) {
  return glm::cross(a, b);
}
Vec3 projectOnPlane(const Vec3& v, const Vec3& n) {
  // Dividing by the squared length lets n have any length; a near-zero n leaves v unchanged.
  float sq = glm::dot(n, n);
  if (sq < kEpsilon) return v;
  return v - n * (glm::dot(v, n) / sq);
}
bool approx(float a, float b, float eps) {
  return std::fabs(a - b) <= eps;
}
bool approx(const Vec3& a, const Vec3& b, float eps) {
  return approx(a.x, b.x, eps) && approx(a.y, b.y, eps) && approx(a.z, b.z, eps);
}

}  // namespace sp::math
