#pragma once
// A minimal menu: play, rate, more games and an exit dialog that the back key opens.
#include "platform/core/engine.h"

class MainMenuManager : public sp::Component {
  SP_COMPONENT(MainMenuManager)
 public:
  sp::Ref<sp::SceneObject> exitPanel{"exitPanel"};
  sp::Ref<sp::SceneObject> loadingPanel{"loadingPanel"};

  void OnPlay();
  void OnMoreApps();
  void RateUs();
  void OnExit();
  void Leave();
  void Stay();

  void onStart() override;
  void onUpdate() override;
};
