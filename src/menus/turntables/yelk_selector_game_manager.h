#pragma once
// Shows the item chosen on a turntable as a turning copy at a fixed spot.
#include "platform/core/engine.h"

class YelkItem;

class YelkSelectorGameManager : public sp::Component {
  SP_COMPONENT(YelkSelectorGameManager)
 public:
  int Level = 0;
  sp::Ref<sp::Transform> PosInMainScreen{"PosInMainScreen"};
  sp::Ref<YelkItem> ItemSelected{"ItemSelected"};
  bool TurnTable = true;
  float Speed = 10.f;

  // Replaces the copy with one of this item, its mesh centre on the marker.
  void SelectedCharacter(YelkItem& item);
  void destroyCurrentlySelectedItem();
  void Children(bool state);
  sp::SceneObject* copy() const { return copy_.get(); }

  void onUpdate() override;

 private:
  sp::Ref<sp::SceneObject> copy_;
};
