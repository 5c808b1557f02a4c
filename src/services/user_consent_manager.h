#pragma once
// Carries the player's advertising consent into the advertising settings, and in the first
// scene moves on to the next scene half a second later.
#include "platform/core/engine.h"

class UserConsentManager : public sp::Component {
  SP_COMPONENT(UserConsentManager)
 public:
  sp::Ref<sp::SceneObject> TermsPanel{"TermsPanel"};
  sp::Ref<sp::SceneObject> PrivacyButton{"PrivacyButton"};
  sp::Ref<sp::SceneObject> Background{"Background"};

  void onStart() override;
  void OnClickYes();
  void OnClickNo();
  void LoadNextScene();

 private:
  bool inFirstScene() const;
  void answer(bool yes);
  void scheduleNextScene();
};
