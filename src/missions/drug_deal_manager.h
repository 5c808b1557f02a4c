#pragma once
// A drug-deal group: vans and crates that come with a mission and go when it ends.
#include <vector>

#include "platform/core/engine.h"

class DrugDealManager : public sp::Component {
  SP_COMPONENT(DrugDealManager)
 public:
  std::vector<sp::TemplateRef> gm;             // what to create
  std::vector<sp::Ref<sp::Transform>> lm;      // where, index by index
  std::vector<sp::Ref<sp::SceneObject>> list;  // what was created

  // Creates one object per template that has a point; extra templates are logged.
  void Init();
  // Destroys what Init created.
  void Reset();
};
