#pragma once
// Space: y up, +z forward, +x right (left-handed), metres and seconds. Euler angles are in
// degrees and applied z, then x, then y; they read back in [0, 360).
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline const Vec3 kForward{0.f, 0.f, 1.f};
inline const Vec3 kUp{0.f, 1.f, 0.f};
inline const Vec3 kRight{1.f, 0.f, 0.f};

inline Quat identity() {
  return Quat(1.f, 0.f, 0.f, 0.f);
}

Quat angleAxis(float degrees, const Vec3& axis);
Quat fromEuler(const Vec3& degrees);
Quat fromEuler(float x, float y, float z);
// Each angle in [0, 360).
Vec3 toEuler(const Quat& q);
// The rotation whose +z is `forward` and whose +y is as close to `up` as it can be.
// A zero forward gives the identity.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest-arc interpolation; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Quat nlerp(const Quat& a, const Quat& b, float t);
// Angle between two rotations in degrees.
float angle(const Quat& a, const Quat& b);
// Rotates `from` toward `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle between two vectors in degrees, 0..180.
float angle(const Vec3& a, const Vec3& b);
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

inline float clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float clamp01(float v) {
  return clamp(v, 0.f, 1.f);
}
inline int clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
inline float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float inverseLerp(float a, float b, float v);
// Steps toward target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Wraps an angle in degrees to (-180, 180].
float wrapAngle(float degrees);
// Clamps an angle given in degrees (any turn) to [lo, hi] after wrapping to (-180, 180].
float clampAngle(float degrees, float lo, float hi);
float deltaAngle(float current, float target);
float moveTowardsAngle(float current, float target, float maxDelta);
// Repeats t in [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);

float length(const Vec3& v);
float distance(const Vec3& a, const Vec3& b);
Vec3 normalize(const Vec3& v);  // zero stays zero
float dot(const Vec3& a, const Vec3& b);
Vec3 cross(const Vec3& a, const Vec3& b);
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);
bool approx(float a, float b, float eps = 1e-4f);
bool approx(const Vec3& a, const Vec3& b, float eps = 1e-4f);

}  // namespace math
}  // namespace sp
