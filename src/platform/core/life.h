#pragma once
// Liveness shared between an engine object and the handles that point at it.
#include <memory>

namespace sp {

struct LifeToken {
  bool alive = true;
};
using LifePtr = std::shared_ptr<LifeToken>;

// Base of everything a Ref<T> can point at (scene objects, transforms, components).
class Tracked {
 public:
  Tracked() : life_(std::make_shared<LifeToken>()) {}
  explicit Tracked(LifePtr shared) : life_(std::move(shared)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { life_->alive = false; }

  const LifePtr& life() const { return life_; }
  bool isAlive() const { return life_->alive; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  LifePtr life_;
};

}  // namespace sp
