#pragma once
// Places street props on a list of points when the level starts.
#include <vector>

#include "platform/core/engine.h"

class AliveCityManager : public sp::Component {
  SP_COMPONENT(AliveCityManager)
 public:
  std::vector<sp::TemplateRef> prefabsToSpawn;
  std::vector<sp::Ref<sp::Transform>> pointsToTransformAt;
  std::vector<sp::Ref<sp::Transform>> pointsToTransformAt1;  // not used
  // Where a parked car stands: this far to the right of its point (the kerb's parking lane),
  // turned along the street as the point is.
  float parkedCarOffset = 2.2f;
  // Roads the traffic drives (polylines, each closed): no car is parked within
  // `keepClearDistance` of one, where it would stop the traffic for good.
  std::vector<std::vector<sp::Vec3>> trafficLoops;
  float keepClearDistance = 7.f;
  int parkedCarsSkipped() const { return skipped_; }

  const std::vector<sp::Ref<sp::SceneObject>>& spawned() const { return spawned_; }

  void onStart() override;

 private:
  bool clearOfTraffic(const sp::Vec3& at) const;
  int j_ = 0;
  int skipped_ = 0;
  std::vector<sp::Ref<sp::SceneObject>> spawned_;
};
