#pragma once
// Scene bindings kept for the HUD; every operation does nothing.
#include "platform/core/engine.h"

class PlayerHandlerGamePlay : public sp::Component {
  SP_COMPONENT(PlayerHandlerGamePlay)
 public:
  sp::Ref<sp::SceneObject> tpsPlayer{"tpsPlayer"};
  sp::Ref<sp::SceneObject> bike{"bike"};
  sp::Ref<sp::SceneObject> flyingBike{"flyingBike"};
  void Transform() {}
  void TransformToTps() {}
  void TransformToBike() {}
  void TsformToFly() {}
};

class PlayerHUDManager : public sp::Component {
  SP_COMPONENT(PlayerHUDManager)
};
