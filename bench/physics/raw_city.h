#pragma once
// The benchmark city built straight in Bullet, the way a program using Bullet alone would:
// static rigid bodies for the ground and blocks, dynamic boxes for the crates, with the same
// shapes, margins, masses, damping, gravity and solver passes as the engine's world. No
// motion states: the engine's copy-out is counted against it, not hidden in both.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "city.h"

namespace benchcity {

// The crates' starting positions and velocities, shared by both worlds.
struct CrateStart {
  sp::Vec3 position, velocity;
};

class RawCity {
 public:
  RawCity() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_numIterations = 6;
    addStatic({0, -0.5f, 0}, {kHalfCity * 2 + 40, 1, kHalfCity * 2 + 40});
    for (int i = 0; i < kBlocksPerSide; ++i)
      for (int k = 0; k < kBlocksPerSide; ++k) {
        float h = blockHeight(i, k);
        addStatic({-kHalfCity + (i + 0.5f) * kPitch, h * 0.5f, -kHalfCity + (k + 0.5f) * kPitch},
                  {kBlock, h, kBlock});
      }
  }
  ~RawCity() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
  }

  void addCrates(const std::vector<CrateStart>& crates, bool keepAwake) {
    btBoxShape* shape = box({1, 1, 1});
    btVector3 inertia;
    shape->calculateLocalInertia(10.f, inertia);
    for (const CrateStart& c : crates) {
      btRigidBody::btRigidBodyConstructionInfo info(10.f, nullptr, shape, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(c.position.x, c.position.y, c.position.z));
      auto rb = std::make_unique<btRigidBody>(info);
      rb->setDamping(0.f, 0.05f / 1.05f);
      rb->setLinearVelocity(btVector3(c.velocity.x, c.velocity.y, c.velocity.z));
      rb->setActivationState(keepAwake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      world_.addRigidBody(rb.get());
      crates_.push_back(rb.get());
      bodies_.push_back(std::move(rb));
    }
  }

  void step() { world_.stepSimulation(0.02f, 0, 0.02f); }
  const std::vector<btRigidBody*>& crates() const { return crates_; }
  btDiscreteDynamicsWorld& world() { return world_; }
  int sleeping() const {
    int n = 0;
    for (btRigidBody* b : crates_) n += b->getActivationState() == ISLAND_SLEEPING;
    return n;
  }

 private:
  btBoxShape* box(const sp::Vec3& size) {
    btVector3 h(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
    auto s = std::make_unique<btBoxShape>(h);
    s->setMargin(std::min(0.04f, std::min({h.x(), h.y(), h.z()}) * 0.2f));
    shapes_.push_back(std::move(s));
    return static_cast<btBoxShape*>(shapes_.back().get());
  }
  void addStatic(const sp::Vec3& at, const sp::Vec3& size) {
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, box(size));
    info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
    auto rb = std::make_unique<btRigidBody>(info);
    world_.addRigidBody(rb.get());
    bodies_.push_back(std::move(rb));
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> crates_;
};

}  // namespace benchcity
