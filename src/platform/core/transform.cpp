/*
 * Converts between local placement and world values. No world value is stored: reads climb the
 * parent chain through the owner object, so their cost grows with depth. World setters convert
 * into the parent's space, write the local field and call touch(), whose stamp changedSince()
 * compares later. Hierarchy calls are passed on to the owner.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/scene_object.h"

namespace sp {

Transform* Transform::parent() const {
  SceneObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Transform& Transform::root() {
  return owner_->root().transform();
}

// Scales a point first, then rotates, then moves it, with the parent's matrix applied last. At
// position (1, 0, 0), unrotated and with scale 2, local (1, 0, 0) lands at (3, 0, 0) under no
// parent.
Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.f), localPos_) * glm::mat4_cast(localRot_) *
               glm::scale(Mat4(1.f), localScale_);
  if (Transform* p = parent()) return p->localToWorldMatrix() * local;
  return local;
}

Vec3 Transform::position() const {
  if (Transform* p = parent()) return p->transformPoint(localPos_);
  return localPos_;
}

void Transform::setPosition(const Vec3& pos) {
  if (Transform* p = parent())
    localPos_ = p->inverseTransformPoint(pos);
  else
    localPos_ = pos;
  touch();
}

Quat Transform::rotation() const {
  if (Transform* p = parent()) return glm::normalize(p->rotation() * localRot_);
  return localRot_;
}

void Transform::setRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse must stand on the left.
  if (Transform* p = parent())
    localRot_ = glm::normalize(glm::inverse(p->rotation()) * q);
  else
    localRot_ = glm::normalize(q);
  touch();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

// Multiplies scales axis by axis and ignores the rotations between levels, so it is approximate
// under a rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  if (Transform* p = parent()) return p->lossyScale() * localScale_;
  return localScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.f));
}

// Needs a non-zero scale on each axis up the chain, or the matrix has no inverse. setPosition()
// under a parent depends on this too.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1.f));
}

void Transform::translate(const Vec3& delta, bool inWorldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units either way.
  setPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& euler, bool inWorldSpace) {
  Quat r = math::fromEuler(euler);
  if (inWorldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRot_ * r);
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it was.
  if (glm::dot(d, d) > 1e-12f) setRotation(math::lookRotation(d, up));
}

int Transform::childCount() const {
  return owner_->childCount();
}

Transform* Transform::child(int index) const {
  SceneObject* c = owner_->child(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
  SceneObject* o = owner_->findDescendant(path);
  return o ? &o->transform() : nullptr;
}

void Transform::setParent(Transform* p, bool keep) {
  owner_->setParent(p ? &p->object() : nullptr, keep);
}
int Transform::siblingIndex() const {
  return owner_->siblingIndex();
}
void Transform::setSiblingIndex(int i) {
  owner_->setSiblingIndex(i);
}
void Transform::setAsLastSibling() {
  owner_->setSiblingIndex(1 << 30);
}

// Ancestors are checked because moving a parent does not stamp its children. If currentStamp()
// gave 7, the next change takes 8 and passes the strict comparison.
bool Transform::changedSince(std::uint64_t stamp) const {
  for (const SceneObject* o = owner_; o; o = o->parent())
    if (o->transform().stamp_ > stamp) return true;
  return false;
}

// The walk starts at this object itself, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const SceneObject* o = owner_; o; o = o->parent())
    if (o == &other.object()) return true;
  return false;
}

}  // namespace sp
