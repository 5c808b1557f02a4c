#pragma once
// Finds random reachable points near the player for the spawner. It rides along with the
// active form at an offset per form, held at a fixed depth below the city, and samples the
// navigation mesh inside a sphere around itself.
#include "platform/core/engine.h"

class RandomPointOnNavMesh : public sp::Component {
  SP_COMPONENT(RandomPointOnNavMesh)
 public:
  static constexpr float kHeight = -21.f;
  static constexpr float kSampleReach = 1.f;

  bool logTargetNameInEditor = false;
  sp::Vec3 robotSpawningOffset{0.f};
  sp::Vec3 carSpawningOffset{0.f};
  float range = 30.f;
  float maxDistance = 5.f;
  float maximumTriesToFindPoint = 5.f;
  sp::Ref<sp::Transform> playerTransform{"playerTransform"};

  void SetActivePlayer(sp::Transform* newPlayer);
  bool RandomPoint(sp::Vec3& result);
  int samplesTaken() const { return samples_; }

  void onUpdate() override;
  void onPostUpdate() override;

 private:
  void holdHeight();
  int samples_ = 0;
};
