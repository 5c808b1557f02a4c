// The level manager's lifecycle half: set-up, mission start, health, pause, fail, the win and
// the level-end follow-ups.
#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "career/constants.h"
#include "career/global_game_manager.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "level/manager/local_game_manager.h"
#include "level/screens/objective_manager.h"
#include "level/screens/ui_manager.h"
#include "level/tutorial/tutorial_manager.h"
#include "missions/mega_mission_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/gfx/camera.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "services/x_promotion.h"

namespace {
// Objective texts name the target as "{score}": the target follows the catalog and the mode.
std::string withTargetScore(std::string text, std::int64_t score) {
  for (auto at = text.find("{score}"); at != std::string::npos; at = text.find("{score}", at))
    text.replace(at, 7, std::to_string(score));
  return text;
}

void showScreen(UIState state) {
  if (auto* ui = UIManager::instance()) ui->UIHandler(state);
}

std::string shownPanel() {
  auto* ui = UIManager::instance();
  return ui ? ui->visiblePanel() : "";
}
}  // namespace

void LocalGameManager::setTimeScale(float scale) {
  engine().time().setTimeScale(scale);
}

void LocalGameManager::buttonSound() {
  if (auto* s = SoundManager::Instance()) s->EffectsSounds(s->buttonSound);
}

void LocalGameManager::InitGameplay() {
  auto& prefs = engine().prefs();
  if (prefs.hasKey(kRateUsCountPref)) prefs.setInt(kRateUsCountPref, 0);
  // The level being played is the chosen one, however it was chosen (the list, NEXT, a retry).
  if (levelDetails->selectedLevelNumer >= 0)
    prefs.setInt(kCurrentSelectedLevelPref, levelDetails->selectedLevelNumer + 1);
  callLater(kStartMission, kStartMissionDelay, &LocalGameManager::StartMission);
  if (auto* s = SoundManager::Instance()) s->CityBgSound(s->citybg, false);
  if (auto* g = GlobalSoundManager::Instance()) g->stopBGSound();
  sp::AudioListener::setVolume(1.f);
  setTimeScale(1.f);
  rateUs = 0;
  temp = sp::Vec3{0.f};
  sp::CarSettings::setControlType(sp::CarControlType::Touch);

  const std::string target = "0 / " + std::to_string(levelDetails->scoreToCollect);
  const bool career = levelDetails->selectedModeType == SelectedModeType::CAREER;
  if (auto* scoreUI = newUI.scoreUI.get()) scoreUI->setActive(career);
  if (auto* t = newUI.scoreObjectiveText.get()) {
    t->setText(target);
    // Only a level with a score goal counts toward one.
    t->object().setActive(career);
  }
  if (auto* t = newUI.inGameScoreText.get()) t->setText(target);

  if (auto* objective = ObjectiveManager::instance()) {
    if (levelDetails->selectedModeType == SelectedModeType::SURVIVAL)
      objective->StartText(newUI.survivalModeObjective);
    else if (levelDetails->selectedModeType == SelectedModeType::CAREER)
      objective->StartText(
          withTargetScore(newUI.careerModeObjective, levelDetails->scoreToCollect));
  }
  if (auto* pm = PlayerManager::instance()) pm->ResetHealth();
  bindHud();
}

void LocalGameManager::bindHud() {
  if (auto* ok = newUI.objectiveOkButton.get()) {
    ok->addListener([this] {
      gameSettings.isObjectiveOkClicked = true;
      callLater(kSpawnEnemies, kSpawnEnemiesDelay, &LocalGameManager::SpawnEnemies);
      if (auto* pm = PlayerManager::instance()) pm->EnableRobotStuff();
    });
  }
  if (gameSettings.enableTesting) {
    if (auto* btn = gameSettings.levelCompleteTestBtn.get()) {
      btn->object().setActive(true);
      btn->addListener([this] { TestLevelComplete(); });
    }
  }
  if (auto* b = newUI.openWingsButton.get()) b->addListener([this] { OpenWings(true); });
  if (auto* b = newUI.closeWingsButton.get()) b->addListener([this] { OpenWings(false); });
}

void LocalGameManager::StartMission() {
  voiceOverAudioPlayed = false;
  auto* pm = PlayerManager::instance();
  sp::Transform* current = pm ? pm->currentPlayer.get() : nullptr;
  if (current && sp::ThirdPersonCharacter::isCharacter(current->object())) {
    if (glm::dot(temp, temp) >= 1e-10f) {
      current->setPosition(temp);
      if (auto* carCam = pm->carCamera.get()) carCam->transform().setPosition(temp);
    }
    temp = sp::Vec3{0.f};
  }
  OnStart.invoke();
}

void LocalGameManager::unlockAfterMissionWin() {
  // A mission win is a win: the next level opens as after a score win, and the score can no
  // longer win the level a second time.
  isGameOver = true;
  if (levelDetails->selectedModeType != SelectedModeType::CAREER) return;
  if (auto* root = GlobalGameManager::Instance(); root && root->levelDetails)
    root->levelDetails->UnlockNextLevel();
}

void LocalGameManager::OnComplete() {
  OnEnd.invoke();
  unlockAfterMissionWin();
  ++rateUs;
  if (auto* s = SoundManager::Instance()) s->EffectsSounds(s->onComplete);
  auto& prefs = engine().prefs();
  const int level = prefs.getInt(kCurrentSelectedLevelPref, 1);
  if (prefs.getInt(kRatePref, 0) == 1 || level < 3)
    callRepeating(kCheckingForObjective, kObjectiveFirstCheck, kObjectiveCheckPeriod,
                  &LocalGameManager::CheckingForObjective);
  else
    showScreen(UIState::rateUS);
  auto* pm = PlayerManager::instance();
  sp::Transform* current = pm ? pm->currentPlayer.get() : nullptr;
  if (current && sp::ThirdPersonCharacter::isCharacter(current->object())) {
    // No relocation point: the robot stays where it is and the steps below still run.
    sp::Vec3 nearest;
    if (nearestRelocation(nearest)) temp = nearest;
  }
  if (level == 1 && prefs.getInt(kBonusPref, 0) == 0) prefs.setInt(kBonusPref, 1);
}

bool LocalGameManager::nearestRelocation(sp::Vec3& out) {
  auto* pm = PlayerManager::instance();
  sp::Transform* from = pm ? pm->currentPlayer.get() : nullptr;
  sp::Transform* nearest = GetClosestEnemy(tempList, from);
  if (!nearest) return false;
  out = nearest->position();
  return true;
}

void LocalGameManager::CheckingForObjective() {
  auto* objective = ObjectiveManager::instance();
  if (objective && objective->panel && objective->panel->activeSelf()) return;
  cancelCall(kCheckingForObjective);
  IsAvailable();
}

void LocalGameManager::IsAvailable() {
  won_ = true;
  showScreen(UIState::levelCompleteVideoPanel);
  setTimeScale(kNearZeroTimeScale);
}

bool LocalGameManager::playerExposed() const {
  if (gameSettings.isObjectiveOkClicked) return true;
  auto* objective = ObjectiveManager::instance();
  auto* panel = objective ? objective->panel.get() : nullptr;
  return !panel || !panel->activeInHierarchy();
}

void LocalGameManager::ReduceHealth(float dmgAmount) {
  if (won_) {
    sp::log::debug("LocalGameManager: level already won; ", dmgAmount, " damage ignored");
    return;
  }
  if (!playerExposed()) {
    sp::log::debug("LocalGameManager: objective not read yet; ", dmgAmount, " damage ignored");
    return;
  }
  if (currentHealth > 0.f) {
    currentHealth -= dmgAmount;
    HealthReducedEvent().raise(currentHealth);
    if (dmgAmount > 0.f)
      if (auto* s = SoundManager::Instance()) s->PlayPlayerHurt();
    if (auto* img = newUI.healthImage.get())
      img->setFillAmount(maxHealth > 0.f ? currentHealth / maxHealth : 0.f);
  } else {
    Fail(LevelFailReason::healthDown);
  }
}

void LocalGameManager::RobotDamage(const sp::DamageRecord& damage) {
  ReduceHealth(static_cast<float>(damage.damage));
}

void LocalGameManager::Fail(LevelFailReason reason) {
  if (won_) {
    sp::log::debug("LocalGameManager: level already won; fail (", levelFailReasonName(reason),
                   ") ignored");
    return;
  }
  levelFail = reason;
  setInterstitialTimer(false);
  setTimeScale(kNearZeroTimeScale);
  // Every hit after the pool ran dry fails again: the tune plays once, when the screen opens.
  const std::string before = shownPanel();
  showScreen(UIState::levelFail);
  if (shownPanel() != before)
    if (auto* s = SoundManager::Instance()) s->PlayLevelFail();
  // Only a health fail has a revive code (8): a time-up video would play and grant nothing.
  if (auto* b = newUI.reviveButton.get())
    b->object().setActive(reason == LevelFailReason::healthDown);
}

void LocalGameManager::OnLevelFail() {
  if (won_) {
    sp::log::debug("LocalGameManager: level already won; fail screen not shown");
    return;
  }
  engine().prefs().setInt(kShowreviewPref, 0);
  setTimeScale(kLevelFailTimeScale);
  showScreen(UIState::levelFail);
  if (auto* b = newUI.reviveButton.get()) b->object().setActive(false);
}

void LocalGameManager::OnPause() {
  buttonSound();
  sp::AudioListener::setVolume(1.f);
  setTimeScale(kNearZeroTimeScale);
  if (auto* s = SoundManager::Instance()) s->PauseAll();
  showScreen(UIState::pause);
  setInterstitialTimer(false);
}

void LocalGameManager::OnResume() {
  if (auto* s = SoundManager::Instance()) s->ResumeAll();
  sp::AudioListener::setVolume(1.f);
  if (auto* c = cam.get())
    if (auto* l = c->getComponent<sp::AudioListener>()) l->setEnabled(true);
  buttonSound();
  setTimeScale(1.f);
  showScreen(UIState::resume);
  setInterstitialTimer(true);
}

void LocalGameManager::winTest() {
  if (isGameOver) return;
  if (collectedScore < levelDetails->scoreToCollect) return;
  if (gameSettings.missionHoldsWin)
    if (auto* mega = MegaMissionManager::megaMission(); mega && mega->hasMission) return;
  const bool career = levelDetails->selectedModeType == SelectedModeType::CAREER;
  if (!career && !(gameSettings.enableTesting && gameSettings.completeLevelInTesting)) return;
  winSteps();
  isGameOver = true;
}

void LocalGameManager::winSteps() {
  won_ = true;
  GameOverEvent().raise();
  if (auto* root = GlobalGameManager::Instance(); root && root->levelDetails)
    root->levelDetails->UnlockNextLevel();
  if (!completeRoutineStarted_) {
    completeRoutineStarted_ = true;
    completeRoutine_ = startRoutine(LevelCompleteRoutine());
  }
}

void LocalGameManager::TestLevelComplete() {
  winSteps();
}

sp::Routine LocalGameManager::LevelCompleteRoutine() {
  setInterstitialTimer(false);
  co_await sp::wait(1.0);
  if (auto* traffic = engine().findObject("TrafficCarsContainer")) traffic->setActive(false);
  // The HUD (with the controls) and the enemies go; the player's form stays in the street it
  // won, under the win banner, until the celebration ends.
  newUI.DisableAllAIContainers();
  newUI.EnableLevelCompleteCelebrationObjects();
  if (auto* s = SoundManager::Instance())
    if (auto* src = s->levelCompleteSource.get()) src->play();
  co_await sp::wait(gameSettings.waitBeforeLevelComplete);
  if (auto* pm = PlayerManager::instance()) pm->DisableCurrentPlayer();
  if (auto* psm = PlayerStateManager::Instance()) psm->DisableCurrentPlayer();
  if (!offerPromotionPanel()) showScreen(UIState::levelComplete);
}

void LocalGameManager::OnLevelComple() {
  won_ = true;
  unlockAfterMissionWin();
  showScreen(UIState::levelComplete);
  auto& prefs = engine().prefs();
  int count = prefs.getInt(kShowreviewPref, 0) + 1;
  if (count >= 2) {
    requestReview();
    count = 0;
  }
  prefs.setInt(kShowreviewPref, count);
}

ScoreStruct LocalGameManager::GetScoreStruct() {
  ScoreStruct s;
  s.killsScore = totalEnemiesKilled * 50;
  s.driftScore = static_cast<int>(totalDrift) * 30;
  s.flyScore = static_cast<int>(totalFlyTime) * 100;
  s.carsDestroyed = totalCarsDestroyed * 50;
  s.totalKmDriven = totalKmDriven / 10;
  totalEnemiesKilled = 0;
  totalDrift = 0.f;
  totalFlyTime = 0.f;
  totalCarsDestroyed = 0;
  totalKmDriven = 0;
  return s;
}

void LocalGameManager::LevelCompleteNextPressed() {
  CloseUnlockPopup();
}

void LocalGameManager::CloseUnlockPopup() {
  auto* root = GlobalGameManager::Instance();
  const int current = root ? root->GetCurrentLevelNum() : levelDetails->selectedLevelNumer;
  if (current % 2 != 0 || engine().prefs().getInt(kRatePref, 0) == 1 ||
      levelDetails->selectedLevelNumer < 2)
    loadNextLevel();
  else
    showScreen(UIState::rateUS);
}

void LocalGameManager::loadNextLevel() {
  if (auto* root = GlobalGameManager::Instance()) root->SelectNextLevel();
  engine().loadScene(GlobalStringsContainer::GAMEPLAY);
}

void LocalGameManager::OnRateUS() {
  openStorePage();
  engine().prefs().setInt(kRatePref, 1);
  loadNextLevel();
}

void LocalGameManager::OnLater() {
  loadNextLevel();
}

void LocalGameManager::OnBack() {
  // A paused level left its sounds paused; the next scene must hear them.
  if (auto* s = SoundManager::Instance()) s->ResumeAll();
  if (auto* root = GlobalGameManager::Instance()) root->showMainMenuAd = true;
  setTimeScale(1.f);
  engine().loadScene(GlobalStringsContainer::MAINMENU);
  buttonSound();
}

void LocalGameManager::OnClose() {
  if (auto* s = SoundManager::Instance()) s->ResumeAll();
  // The same level in the scene it is played in: the arena's RETRY stays in the arena.
  engine().loadScene(object().scene().name());
}

void LocalGameManager::Reset() {
  if (auto* s = SoundManager::Instance()) s->ResumeAll();
  setTimeScale(1.f);
  engine().reloadActiveScene();
}

void LocalGameManager::OnWacthVideo() {
  if (levelFail == LevelFailReason::healthDown) engine().prefs().setInt(kRewardNoPref, 8);
  showRewardedVideo();
}

void LocalGameManager::EdgeOnWacthVideo() {
  engine().prefs().setInt(kRewardNoPref, 7);
  showRewardedVideo();
}

void LocalGameManager::OncompleteRewardVideo() {
  switch (engine().prefs().getInt(kRewardNoPref, 0)) {
    case 6:
      revivePlayer();
      StartMission();
      break;
    case 7:
    case 8:
      revivePlayer();
      break;
    default:
      break;
  }
}

void LocalGameManager::revivePlayer() {
  currentHealth = kFullHealth;
  if (auto* img = newUI.healthImage.get()) img->setFillAmount(1.f);
  if (auto* hud = newUI.defaultGameplayUI.get()) hud->setActive(true);
  auto* pm = PlayerManager::instance();
  if (pm) pm->ResetHealth();
  sp::Transform* active = activePlayerTransform.get();
  if (active && active->object().activeInHierarchy()) {
    auto& obj = active->object();
    if (obj.getComponent<sp::ThirdPersonCharacter>()) {
      if (pm) pm->EnableRobotStuff();
    } else if (obj.getComponent<sp::CarController>()) {
      if (pm) pm->EnableCarStuff();
    } else if (auto* psm = PlayerStateManager::Instance()) {
      psm->EnableFlyingControls();
    }
  }
  setTimeScale(1.f);
  buttonSound();
}

void LocalGameManager::GiveDoubleReward() {
  const int coins = levelCoins();
  if (auto* root = GlobalGameManager::Instance()) root->AddToCoins(coins);
  refreshCoinsDisplay();
  if (auto* t = newUI.completecoinstext.get()) t->setText("+" + std::to_string(coins * 2));
  if (auto* t = newUI.uicoinstext.get())
    t->setText(std::to_string(engine().prefs().getInt("Coins", 0)));
  if (auto* b = newUI.DoubleReward.get()) b->object().setActive(false);
}

void LocalGameManager::DoubleRewardPressed() {
  engine().prefs().setInt(kRewardNoPref, 0);
  showRewardedVideo();
}

void LocalGameManager::OnHealthUp() {}
void LocalGameManager::OnHealthUpNew() {}

void LocalGameManager::OnCloseHealthUp() {
  setTimeScale(1.f);
  StartMission();
  showScreen(UIState::gamePlay);
  buttonSound();
}

void LocalGameManager::playVoice() {
  if (voiceOverAudioPlayed) return;
  voiceOverAudioPlayed = true;
  if (auto* s = SoundManager::Instance()) s->playVoiceOver();
}

void LocalGameManager::showCharacterUnlockPanel() {
  auto* pm = PlayerManager::instance();
  if (!pm) return;
  if (auto* c = pm->ingameUICamera.get(); c && c->object().activeInHierarchy()) return;
  pm->TransformToCarDorrin();
  pm->showUnlockManager();
}

void LocalGameManager::StartTutorial() {
  auto* t = TutorialManager::instance();
  // A button hidden for a sequence that never starts would stay hidden all level.
  if (!t || !t->canStartSequence()) return;
  if (auto* b = transformButton.get()) b->setActive(false);
  t->StartTutorialSeq();
}

void LocalGameManager::TutorialComplete() {
  if (auto* b = transformButton.get()) b->setActive(true);
}

void LocalGameManager::AfterTutorialTransformation() {
  callLater(kStartMission, kStartMissionAfterTutorial, &LocalGameManager::StartMission);
}

void LocalGameManager::TurnOnArrows(bool on) {
  if (auto* a = arrows.get()) a->setActive(on);
}

void LocalGameManager::TO() {
  if (auto* n = Note.get()) n->setActive(false);
}

void LocalGameManager::StartByChoice() {
  StartByChoice("Enemy");
}

void LocalGameManager::StartLevelMission() {
  auto* mega = MegaMissionManager::megaMission();
  if (!mega || mega->hasMission) return;
  sp::Ref<LocalGameManager> self(this);
  mega->StartMission([self] {
    if (auto* m = self.get()) m->OnComplete();
  });
  if (mega->hasMission) OnStart.invoke();
}

void LocalGameManager::StartByChoice(const std::string& missionType) {
  startMissionGroup(missionType);
  OnStart.invoke();
}

void LocalGameManager::rewardVideoDone() {
  // Only the offer on screen pays: a revive's video, or a second completion, must not double
  // the coins again.
  sp::Button* offer = newUI.DoubleReward.get();
  if (!offer || !offer->object().activeInHierarchy()) {
    sp::log::info("PlayerManager: reward video with no double-reward offer shown; nothing doubled");
    return;
  }
  offer->object().setActive(false);
  GiveDoubleReward();
}
