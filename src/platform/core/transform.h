#pragma once
// The placement of a scene object: local position, rotation and scale under its parent, with
// world values derived on demand. Shares its object's lifetime.
#include <cstdint>
#include <string_view>

#include "platform/core/life.h"
#include "platform/math/math.h"

namespace sp {

class SceneObject;

class Transform : public Tracked {
 public:
  explicit Transform(SceneObject& owner, LifePtr life) : Tracked(std::move(life)), owner_(&owner) {}

  SceneObject& object() const { return *owner_; }
  Transform* parent() const;
  Transform& root();

  const Vec3& localPosition() const { return localPos_; }
  void setLocalPosition(const Vec3& p) {
    localPos_ = p;
    touch();
  }
  const Quat& localRotation() const { return localRot_; }
  void setLocalRotation(const Quat& q) {
    localRot_ = glm::normalize(q);
    touch();
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
  }
  Vec3 localEulerAngles() const { return math::toEuler(localRot_); }
  void setLocalEulerAngles(const Vec3& e) {
    localRot_ = math::fromEuler(e);
    touch();
  }

  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(math::fromEuler(e)); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 right() const { return rotation() * math::kRight; }
  void setForward(const Vec3& f) { setRotation(math::lookRotation(f, math::kUp)); }

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const {
    return glm::inverse(rotation()) * world;
  }
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  void translate(const Vec3& delta, bool inWorldSpace = false);
  void rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);
  void lookAt(const Vec3& target, const Vec3& up = math::kUp);

  // Hierarchy (forwarded to the object, which owns its children).
  int childCount() const;
  Transform* child(int index) const;
  // A name or a path of names separated by "/", among descendants, inactive included.
  Transform* find(std::string_view path) const;
  void setParent(Transform* parent, bool keepWorldPlacement = true);
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform& other) const;

  // Change stamps, so systems that mirror placements (physics) copy only what moved. Every
  // local change, and every change of parent, takes a new stamp from one process-wide counter.
  static std::uint64_t currentStamp() { return stampCounter_; }
  // Whether this transform or any ancestor changed after `stamp` (a value of currentStamp()).
  bool changedSince(std::uint64_t stamp) const;
  void touch() { stamp_ = ++stampCounter_; }

 private:
  static inline std::uint64_t stampCounter_ = 0;
  std::uint64_t stamp_ = 0;
  SceneObject* owner_;
  Vec3 localPos_{0.f};
  Quat localRot_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
};

}  // namespace sp
