/*
 * Records the consent answer in the preferences and the advertising settings, and drives the move
 * out of the first scene. In the scene with build index 0, both start-up and an answer schedule
 * that move; in other scenes, start-up only hides the background and shows the privacy button.
 */
#include "services/user_consent_manager.h"

#include "services/mediation_settings.h"

bool UserConsentManager::inFirstScene() const {
  sp::Scene* s = engine().activeScene();
  return s && s->buildIndex() == 0;
}

void UserConsentManager::scheduleNextScene() {
  // One pending move at most: an answer inside the half second must not load twice.
  cancelCall("LoadNextScene");
  callLater("LoadNextScene", 0.5f, &UserConsentManager::LoadNextScene);
}

void UserConsentManager::onStart() {
  auto& prefs = engine().prefs();
  if (inFirstScene()) {
    // Only a stored yes is passed on. A stored no and a missing answer both read as 0 and leave
    // the setting untouched.
    if (prefs.getInt("userConsent", 0) != 0) MediationSettings::setUserConsent(true);
    prefs.getInt("TermsShown", 0);  // read, but it does not change the flow
    scheduleNextScene();
  } else {
    Background->setActive(false);
    PrivacyButton->setActive(true);
  }
}

void UserConsentManager::answer(bool yes) {
  auto& prefs = engine().prefs();
  prefs.setInt("userConsent", yes ? 1 : 0);
  prefs.setInt("TermsShown", 1);
  MediationSettings::setUserConsent(yes);
  TermsPanel->setActive(false);
  if (inFirstScene()) scheduleNextScene();
}

void UserConsentManager::OnClickYes() {
  answer(true);
}

void UserConsentManager::OnClickNo() {
  answer(false);
}

void UserConsentManager::LoadNextScene() {
  sp::Scene* s = engine().activeScene();
  // From build index 0 this loads scene 1, which is also the choice when no scene is active.
  engine().loadScene(s ? s->buildIndex() + 1 : 1);
}
