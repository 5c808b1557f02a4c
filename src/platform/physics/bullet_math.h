#pragma once
// Conversions between our math types and Bullet's. Included only by .cpp files of the modules
// that talk to Bullet (physics, the car controller), after the Bullet headers.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/math.h"

namespace sp::bullet {

inline btVector3 bt(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion bt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vec3 vec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quat quat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const Vec3& p, const Quat& q) {
  return btTransform(bt(q), bt(p));
}

}  // namespace sp::bullet
