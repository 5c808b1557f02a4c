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

  const std::vector<sp::Ref<sp::SceneObject>>& spawned() const { return spawned_; }

  void onStart() override;

 private:
  int j_ = 0;
  std::vector<sp::Ref<sp::SceneObject>> spawned_;
};
