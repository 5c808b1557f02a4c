#include "level/screens/level_complete_ui.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "career/constants.h"
#include "career/front_end_seams.h"
#include "career/global_game_manager.h"
#include "level/manager/local_game_manager.h"

void LevelCompleteUI::onEnabled() {
  stopRoutine(presentation_);
  presentation_ = startRoutine(Present());
}

sp::Routine LevelCompleteUI::Present() {
  ScoreStruct s;
  int collected = 0;
  if (auto* lgm = LocalGameManager::instance()) {
    s = lgm->GetScoreStruct();
    collected = lgm->collectedScore;
  }
  // The score is the level's own, shown at once; the record's six numbers type out.
  if (auto* t = score.get()) t->setText(std::to_string(collected));
  for (auto* l : {&drive, &kills, &drift, &mayhem, &fly, &total})
    if (auto* t = l->get()) {
      t->richText = false;
      t->setText("");
    }
  co_await TypeNumber(drive.get(), s.totalKmDriven);
  co_await TypeNumber(kills.get(), s.killsScore);
  co_await TypeNumber(drift.get(), s.driftScore);
  co_await TypeNumber(mayhem.get(), s.carsDestroyed);
  co_await TypeNumber(fly.get(), s.flyScore);
  co_await TypeNumber(total.get(), s.getTotalScore());
}

sp::Routine LevelCompleteUI::TypeNumber(sp::Text* label, int value) {
  sp::Ref<sp::Text> ref(label);
  const std::string digits = std::to_string(value);
  const double start = engine().time().unscaledTime();
  size_t shown = 0;
  while (shown < digits.size()) {
    co_await sp::nextFrame();
    const double t = (engine().time().unscaledTime() - start) / kTypeSeconds;
    shown = std::min(digits.size(), static_cast<size_t>(std::ceil(t * digits.size() - 1e-9)));
    if (auto* l = ref.get()) l->setText(digits.substr(0, shown));
    if (t >= 1.0) break;
  }
  if (auto* l = ref.get()) l->setText(digits);
  playCashSound();
}

void LevelCompleteUI::NextLevelButtonPressed() {
  if (auto* lgm = LocalGameManager::instance()) lgm->LevelCompleteNextPressed();
}

void LevelCompleteUI::retryPressed() {
  if (auto* lgm = LocalGameManager::instance()) lgm->Reset();
}

void LevelCompleteUI::continuePressed() {
  if (auto* lgm = LocalGameManager::instance()) lgm->OnResume();
}

void LevelCompleteUI::homeButtonPressed() {
  if (auto* root = GlobalGameManager::Instance()) root->showMainMenuAd = false;
  engine().time().setTimeScale(1.f);
  engine().loadScene(GlobalStringsContainer::MAINMENU);
  if (auto* s = SoundManager::Instance()) s->EffectsSounds(s->buttonSound);
}

void LevelCompleteAdShowing::StartCountdown() {
  startRoutine(Countdown());
}

sp::Routine LevelCompleteAdShowing::Countdown() {
  if (auto* ad = LevelAd.get()) ad->setActive(true);
  for (int n = 3; n >= 1; --n) {
    if (auto* t = showText.get()) t->setText("Showing Ad After: " + std::to_string(n));
    co_await sp::waitReal(1.0);
  }
  if (auto* ad = LevelAd.get()) ad->setActive(false);
}
