#pragma once
// Colliders: the solid or trigger shapes of an object. A collider belongs to the nearest body
// on its object or above it; without one it is static scenery. Shapes take the object's scale
// when they join the world (and again after any setter).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/bounds.h"

namespace sp {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Compound };

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  virtual ColliderShape shape() const = 0;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Offset of the shape in the object's own space.
  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);

  // The body this collider moves with (null for static scenery or while out of the world).
  Rigidbody* attachedRigidbody() const;
  // The collider's object, or its body's object when it has a body.
  SceneObject& hitObject() const;
  // World box around the shape.
  Bounds bounds() const;
  // The shape's box in the object's own space (scale not applied).
  virtual Bounds localBounds() const = 0;
  // True while the collider is part of the physics world.
  bool inWorld() const { return state_ != nullptr; }
  // Increases with every collider made; overlap results come in this order.
  std::uint64_t creationOrder() const { return order_; }

  // Rebuilds the shape (after a change of the object's scale or layer).
  void refresh();

  void onEnabled() final;
  void onDisabled() final;

  // Physics internals.
  ColliderState* state() const { return state_; }
  void setState(ColliderState* s) { state_ = s; }

 private:
  bool trigger_ = false;
  Vec3 center_{0.f};
  std::uint64_t order_;
  ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
  SP_COMPONENT(BoxCollider)
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size, const Vec3& center = Vec3(0.f), bool trigger = false);
  ColliderShape shape() const override { return ColliderShape::Box; }
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);
  Bounds localBounds() const override { return {center(), size_}; }

 private:
  Vec3 size_{1.f};
};

class SphereCollider : public Collider {
  SP_COMPONENT(SphereCollider)
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const Vec3& center = Vec3(0.f), bool trigger = false);
  ColliderShape shape() const override { return ColliderShape::Sphere; }
  float radius() const { return radius_; }
  void setRadius(float r);
  Bounds localBounds() const override { return {center(), Vec3(radius_ * 2.f)}; }

 private:
  float radius_ = 0.5f;
};

// A capsule along one axis (0 x, 1 y, 2 z); `height` is the whole length, caps included.
class CapsuleCollider : public Collider {
  SP_COMPONENT(CapsuleCollider)
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, const Vec3& center = Vec3(0.f), int direction = 1);
  ColliderShape shape() const override { return ColliderShape::Capsule; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void setRadius(float r);
  void setHeight(float h);
  void setDirection(int axis);
  Bounds localBounds() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
};

// A static triangle mesh (ground, ramps). On a moving body it stays part of the scenery.
class MeshCollider : public Collider {
  SP_COMPONENT(MeshCollider)
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices);
  ColliderShape shape() const override { return ColliderShape::Mesh; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  // Indices come in threes; out-of-range ones drop their triangle (with a log line).
  void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
  Bounds localBounds() const override;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

// Several boxes as one collider (a city block with its parts).
class CompoundCollider : public Collider {
  SP_COMPONENT(CompoundCollider)
 public:
  struct Box {
    Vec3 center{0.f};
    Vec3 size{1.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  CompoundCollider() = default;
  explicit CompoundCollider(std::vector<Box> boxes) : boxes_(std::move(boxes)) {}
  ColliderShape shape() const override { return ColliderShape::Compound; }
  const std::vector<Box>& boxes() const { return boxes_; }
  void setBoxes(std::vector<Box> boxes);
  Bounds localBounds() const override;

 private:
  std::vector<Box> boxes_;
};

}  // namespace sp
