#pragma once
// An agent: walks its object along the navigation mesh towards a destination, steering round
// other agents, and turns it to face where it goes. Its object carries a kinematic body
// (added when missing) so contacts and triggers see it.
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace sp {

class NavAgent : public Component {
  SP_COMPONENT(NavAgent)
 public:
  float speed = 3.5f;          // metres per second
  float angularSpeed = 120.f;  // degrees per second
  float acceleration = 8.f;
  float radius = 0.5f;
  float height = 2.f;
  float stoppingDistance = 0.f;
  bool updateRotation = true;

  // False (logged once) when the agent is not on a mesh or the point is not near one.
  bool setDestination(const Vec3& target);
  const Vec3& destination() const { return destination_; }
  // Stop keeps the destination; resume walks on to it.
  bool isStopped() const { return stopped_; }
  void setStopped(bool stopped);
  void stop() { setStopped(true); }
  void resume() { setStopped(false); }
  // Clears the destination.
  void resetPath();
  bool hasPath() const { return hasPath_; }
  bool pathPending() const;
  // Path length left to the destination (0 once arrived or without a destination).
  float remainingDistance() const;
  Vec3 velocity() const;
  bool isOnNavMesh() const;
  // Moves the agent (and its object) to a point on the mesh at once.
  bool warp(const Vec3& position);

  void onEnabled() override;
  void onDisabled() override;

  // Navigation internals.
  int crowdIndex = -1;
  Vec3 lastWritten_{0.f};
  bool written_ = false;
  bool wantsMove_ = false;
  bool warnedOffMesh_ = false;
  Vec3 destination_{0.f};
  bool stopped_ = false;
  bool hasPath_ = false;
  // The last frame's largest turn (degrees) and the cosine of its half.
  float turnStep_ = -1.f;
  float turnCos_ = 1.f;

 private:
  friend class Navigation;
};

}  // namespace sp
