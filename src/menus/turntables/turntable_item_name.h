#pragma once
// The name of the item a turntable shows, under its heading: the catalog's name of the car or
// robot, the bonus item's own, with "LOCKED" while it is locked.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class YelkSelectorManager;

class TurntableItemName : public sp::Component {
  SP_COMPONENT(TurntableItemName)
 public:
  sp::Ref<YelkSelectorManager> turntable{"turntable"};
  sp::Ref<sp::Text> label{"label"};

  // The catalog's name of item `index` of the car or robot turntable, or `key` when the
  // catalog has none (the bonus item).
  static std::string nameOf(bool robot, int index, const std::string& key);

  void onUpdate() override;

 private:
  std::string shown_;
};
