#include "menus/main/main_ui_handler.h"

#include "audio/sound_manager.h"
#include "career/constants.h"
#include "career/global_game_manager.h"
#include "career/yelk_global_game_manager.h"
#include "menus/levels/mode_selection.h"
#include "menus/main/back_step.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "platform/audio/audio_system.h"
#include "platform/core/state_dump.h"
#include "platform/input/input.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"
#include "services/x_promotion.h"

namespace {
struct MainUiHandlerState {
  sp::Ref<MainUIHandler> instance;
};
sp::PerEngine<MainUiHandlerState> mainUiHandlerState;

using menu::setActive;
}  // namespace

const char* mainUIStateName(MainUIState s) {
  switch (s) {
    case MainUIState::MainMenu:
      return "MainMenu";
    case MainUIState::LevelSelect:
      return "LevelSelect";
    case MainUIState::CharacterSelect:
      return "CharacterSelect";
    case MainUIState::Misc:
      return "Misc";
  }
  return "?";
}

MainUIHandler* MainUIHandler::instance() {
  return mainUiHandlerState->instance.get();
}

void MainUIHandler::onCreate() {
  if (!mainUiHandlerState->instance) mainUiHandlerState->instance = this;
  engine().stateDump().offer("menu", *this);
}

void MainUIHandler::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &MainUIHandler::OncompleteRewardVideo);
}

void MainUIHandler::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &MainUIHandler::OncompleteRewardVideo);
}

void MainUIHandler::onStart() {
  sp::prefs().setInt(kCurrentSelectedLevel, 1);
  menuState = MainUIState::MainMenu;
  switchScreen();
  if (SoundManager* sound = SoundManager::Instance()) sound->CityBgSound(sound->mmSound, false);
  // A level left while paused must not leave the menu slowed down or muted.
  sp::time().setTimeScale(1.f);
  sp::AudioListener::setVolume(1.f);
  if (sp::prefs().getInt(kBonus, 0) == 1) setActive(BonusPanel, true);
}

void MainUIHandler::onUpdate() {
  if (!sp::input().keyDown(sp::Key::Escape)) return;
  // Every screen and pop-up goes one step back; only the main panel asks to quit.
  if (BackStep::goBack()) return;
  if (mainPanelShowing()) Exit();
}

bool MainUIHandler::mainPanelShowing() const {
  if (!mainMenuPanel || !mainMenuPanel->activeInHierarchy()) return false;
  MainMenuUIHandler* garage = MainMenuUIHandler::instance();
  if (!garage || garage->allPanels.empty() || !garage->allPanels[0]) return true;
  return garage->allPanels[0]->activeInHierarchy();
}

void MainUIHandler::switchScreen() {
  const bool main = menuState == MainUIState::MainMenu;
  const bool characters = menuState == MainUIState::CharacterSelect;
  setActive(mainMenuPanel, main);
  setActive(characterSelectPanel, characters);
  setActive(characterGuns, characters);
  if (menuState == MainUIState::LevelSelect) lspOpenLevelSelectPanel();
}

void MainUIHandler::showMainMenuPanel() {
  menuState = MainUIState::MainMenu;
  switchScreen();
}

void MainUIHandler::cspBackButtonPressed() {
  showMainMenuPanel();
}

void MainUIHandler::mmpPlayButtonPressed() {
  menuState = MainUIState::CharacterSelect;
  switchScreen();
  if (auto* promo = engine().findObjectOfType<XPromotion>()) promo->CallRoutine();
}

void MainUIHandler::mmpRateUsPressed() {
  engine().app().openAddress(GlobalStringsContainer::RATEUS());
}

void MainUIHandler::mmpMoreGamesPressed() {
  engine().app().openAddress(GlobalStringsContainer::MOREAPPS());
}

void MainUIHandler::mmpMPrivacyPolicyPressed() {
  engine().app().openAddress(engine().settings().getString("links.privacyPolicy"));
}

void MainUIHandler::lspShowLevelSelectPanel() {
  menuState = MainUIState::LevelSelect;
  switchScreen();
}

void MainUIHandler::lspOpenLevelSelectPanel() {
  refreshThumbnailLocks();
  currentlySelectedThumb = 1;
}

void MainUIHandler::refreshThumbnailLocks() {
  for (auto& thumb : allThumbs)
    if (thumb && thumb->lockImage) thumb->lockImage->object().setActive(true);
  int highest = YelkGlobalGameManager::Instance()->getHighestUnlockedLevel();
  // The career's saved unlocks open thumbnails too (nothing raises the older highest level).
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (root && root->levelDetails)
    highest = std::max(highest, root->levelDetails->GetTotalUnlockedLevels());
  for (int i = 0; i < static_cast<int>(allThumbs.size()); ++i) {
    const LevelBasicInfo* info =
        root && root->levelDetails ? root->levelDetails->GetLevelInfo(i) : nullptr;
    if (allThumbs[i]) menu::setActive(allThumbs[i]->completeMark, info && info->complete);
  }
  for (int i = 0; i < highest; ++i) {
    if (i >= static_cast<int>(allThumbs.size())) {
      sp::log::warn("MainUIHandler: highest level ", highest, " is past the ", allThumbs.size(),
                    " thumbnails; the rest are skipped");
      break;
    }
    if (allThumbs[i] && allThumbs[i]->lockImage) allThumbs[i]->lockImage->object().setActive(false);
  }
}

void MainUIHandler::lspNextLevelScrollPressed() {
  if (!scrollRect) return;
  float h = scrollRect->horizontalNormalizedPosition();
  if (h < 1.f) scrollRect->setHorizontalNormalizedPosition(h + scrollOffset);
}

void MainUIHandler::lspPreviousLevelScrollPressed() {
  if (!scrollRect) return;
  float h = scrollRect->horizontalNormalizedPosition();
  if (h >= scrollOffset) scrollRect->setHorizontalNormalizedPosition(h - scrollOffset);
}

bool MainUIHandler::thumbnailLocked(int i) const {
  if (i < 0 || i >= static_cast<int>(allThumbs.size()) || !allThumbs[i]) return true;
  return allThumbs[i]->lockImage && allThumbs[i]->lockImage->object().activeSelf();
}

void MainUIHandler::lspThumbnailPressed(int thumbIndex) {
  if (thumbnailLocked(thumbIndex)) {
    const std::string number = std::to_string(thumbIndex + 1);
    menu::message("OnScreenMessageInfo", "LEVEL " + number + " IS LOCKED",
                  "Win level " + std::to_string(thumbIndex) +
                      " to open it, or unlock the levels with a video.",
                  3);
    return;
  }
  for (auto& other : allThumbs)
    if (other && other->selectedImage) other->selectedImage->object().setActive(false);
  if (allThumbs[thumbIndex]->selectedImage)
    allThumbs[thumbIndex]->selectedImage->object().setActive(true);
  currentlySelectedThumb = thumbIndex + 1;
}

void MainUIHandler::lspNextButtonPressed() {
  YelkGlobalGameManager::Instance()->currentLevel = currentlySelectedThumb;
  // The chosen thumbnail is the career level the characters' NEXT plays.
  if (GlobalGameManager* root = GlobalGameManager::Instance(); root && root->levelDetails) {
    root->levelDetails->selectedModeType = SelectedModeType::CAREER;
    root->SetCurrentLevel(currentlySelectedThumb - 1);
  }
  menuState = MainUIState::CharacterSelect;
  switchScreen();
}

void MainUIHandler::cspShowLevelSelectPanel() {
  menuState = MainUIState::CharacterSelect;
  switchScreen();
}

void MainUIHandler::cspNextButtonPressed(int, const std::string&) {
  engine().loadScene(GlobalStringsContainer::GAMEPLAY);
}

void MainUIHandler::lspUnlockWithVideoPressed() {
  reward_codes::request(reward_codes::kLevelThumbnails);
  CustomAdsManager::ShowRewardedVideo();
}

void MainUIHandler::OncompleteRewardVideo() {
  if (reward_codes::isMine(reward_codes::kLevelThumbnails)) refreshThumbnailLocks();
}

void MainUIHandler::UnlockThisLevel() {
  refreshThumbnailLocks();
}

void MainUIHandler::UnlockSurvivalMode() {
  if (modeSelection) modeSelection->UpdateUnlockedUI();
}

void MainUIHandler::Exit() {
  if (exitPanel) exitPanel->setActive(!exitPanel->activeSelf());
}

void MainUIHandler::OnYesExit() {
  engine().app().requestQuit();
}

void MainUIHandler::OnOkDisable() {
  if (rewardeVideoPanel && rewardeVideoPanel->activeSelf()) rewardeVideoPanel->setActive(false);
}
