#include "menus/levels/mode_selection.h"

#include "career/constants.h"
#include "career/global_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/main/main_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "platform/core/calendar.h"
#include "services/custom_ads_manager.h"

namespace {
struct ModeSelectionState {
  sp::Ref<ModeUnlocker> unlocker;
};
sp::PerEngine<ModeSelectionState> modeSelectionState;

bool isSurvivalOrCareer(ModeBtnType t) {
  return t == ModeBtnType::CAREER || t == ModeBtnType::SURVIVAL;
}
}  // namespace

// ---- Mode screen ----

void ModeSelection::onStart() {
  for (std::size_t i = 0; i < modeButtons.size(); ++i) {
    // The second button's click is wired by the scene (survival and its timed unlock).
    if (i == 1 || !modeButtons[i]) continue;
    ModeBtnType type = modeButtons[i]->modeType;
    if (auto* b = modeButtons[i]->object().getComponent<sp::Button>())
      b->addListener([this, type] { ModeButtonClicked(type, true); });
  }
}

void ModeSelection::onEnabled() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  const bool career = root && root->levelDetails &&
                      root->levelDetails->selectedModeType == SelectedModeType::CAREER;
  ModeButtonClicked(career ? ModeBtnType::CAREER : ModeBtnType::SURVIVAL, false);
  if (sp::prefs().getInt(survivalModePref, 0) == 1) UpdateUnlockedUI();
}

void ModeSelection::ModeButtonClicked(ModeBtnType type, bool loadNext) {
  GlobalGameManager* root = GlobalGameManager::Instance();
  switch (type) {
    case ModeBtnType::CAREER:
    case ModeBtnType::SURVIVAL:
      for (auto& b : modeButtons)
        if (b && isSurvivalOrCareer(b->modeType) && b->selectedStateImage)
          b->selectedStateImage->setActive(b->modeType == type);
      if (root && root->levelDetails)
        root->levelDetails->selectedModeType =
            type == ModeBtnType::CAREER ? SelectedModeType::CAREER : SelectedModeType::SURVIVAL;
      if (loadNext) NextButtonClicked();
      break;
    case ModeBtnType::MISSION:
      if (root && root->levelDetails)
        root->levelDetails->selectedModeType = SelectedModeType::MISSION;
      break;
    case ModeBtnType::NEXT:
      NextButtonClicked();
      break;
    case ModeBtnType::BACK:
      menu::setActive(previousScreen, true);
      object().setActive(false);
      break;
    case ModeBtnType::BUYSURVIVAL:
      menu::setActive(UnlockModePanel, false);
      if (root && root->GetTotalGems() >= kSurvivalPrice) {
        if (CoinsAndGemsUI* ui = CoinsAndGemsUI::instance())
          ui->UpdateGemsUI(-kSurvivalPrice);
        else
          root->AddToGems(-kSurvivalPrice);
        UnlockSurvivalMode();
      }
      break;
    case ModeBtnType::DONTBUY:
      menu::setActive(UnlockModePanel, false);
      break;
  }
}

bool ModeSelection::survivalOpen() const {
  if (sp::prefs().getInt(kSurvivalLocked, 0) == 1) return true;
  ModeUnlocker* timed = ModeUnlocker::instance();
  return timed && timed->isMiniGameUnlocked();
}

void ModeSelection::NextButtonClicked() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root || !root->levelDetails) return;
  switch (root->levelDetails->selectedModeType) {
    case SelectedModeType::SURVIVAL:
      // A locked mode is offered, not played.
      if (!survivalOpen()) {
        menu::setActive(UnlockModePanel, true);
        return;
      }
      menu::setActive(loadingScreen, true);
      engine().loadScene(GlobalStringsContainer::GAMEPLAY);
      break;
    case SelectedModeType::CAREER:
      menu::setActive(nextScreen, true);
      object().setActive(false);
      break;
    case SelectedModeType::MISSION:
      // The selected level, with its mission from the start.
      menu::setActive(loadingScreen, true);
      engine().loadScene(GlobalStringsContainer::GAMEPLAY);
      break;
  }
}

void ModeSelection::OnClickSurvivalMode() {
  ModeButtonClicked(ModeBtnType::SURVIVAL, true);
}

void ModeSelection::UnlockSurvivalMode() {
  sp::prefs().setInt(survivalModePref, 1);
  sp::prefs().setInt(kSurvivalLocked, 1);
  sp::prefs().save();
  if (MainUIHandler* ui = MainUIHandler::instance()) ui->UnlockSurvivalMode();
  UpdateUnlockedUI();
}

void ModeSelection::UpdateUnlockedUI() {
  menu::setActive(survivalLock, false);
  if (ModeButton* survival = GetModeButtonByType(ModeBtnType::SURVIVAL))
    if (auto* b = survival->object().getComponent<sp::Button>()) b->interactable = true;
  for (auto& o : survivalObjects) menu::setActive(o, false);
}

ModeButton* ModeSelection::GetModeButtonByType(ModeBtnType btnType) const {
  for (auto& b : modeButtons)
    if (b && b->modeType == btnType) return b.get();
  return nullptr;
}

// ---- Timed unlock ----

ModeUnlocker* ModeUnlocker::instance() {
  return modeSelectionState->unlocker.get();
}

void ModeUnlocker::onCreate() {
  modeSelectionState->unlocker = this;
}

std::int64_t ModeUnlocker::now() const {
  return clock ? clock() : sp::nowUtcSeconds();
}

bool ModeUnlocker::isMiniGameUnlocked() const {
  const std::string key = prefKey();
  if (!sp::prefs().hasKey(key)) return false;  // counts as now: locked
  std::string text = sp::prefs().getString(key);
  std::optional<std::int64_t> until = sp::parseUtcDateTime(text);
  if (!until) {
    sp::log::warn("ModeUnlocker: \"", text, "\" in ", key, " is not a date-time; locked");
    return false;
  }
  return *until > now() + 1;
}

void ModeUnlocker::OnUnlockMiniGame() {
  sp::prefs().setString(prefKey(), sp::formatUtcDateTime(now() + kUnlockSeconds));
  isGameUnlocked = true;
  menu::setActive(videoBtn, false);
  isOneTimeUnlocked = true;
  showState();
}

void ModeUnlocker::showState() {
  if (!lockCaption) return;
  const std::string key = prefKey();
  std::optional<std::int64_t> until =
      sp::prefs().hasKey(key) ? sp::parseUtcDateTime(sp::prefs().getString(key)) : std::nullopt;
  if (!until || *until <= now() + 1) {
    lockCaption->setText("LOCKED");
    return;
  }
  const std::int64_t left = *until - now();
  lockCaption->setText("OPEN\n" + std::to_string(left / 3600) + "h " +
                       std::to_string(left % 3600 / 60) + "m LEFT");
}

void ModeUnlocker::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &ModeUnlocker::videoCompleted);
  if (isMiniGameUnlocked()) {
    menu::setActive(videoBtn, false);
    isGameUnlocked = true;
  }
  showState();
  // One check chain at a time, however often the screen is shown.
  cancelCall("CheckTimerRout");
  callLater("CheckTimerRout", 1.f, &ModeUnlocker::CheckTimerRout);
}

void ModeUnlocker::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &ModeUnlocker::videoCompleted);
}

void ModeUnlocker::CheckTimerRout() {
  if (isGameUnlocked) {
    isGameUnlocked = isMiniGameUnlocked();
    menu::setActive(videoBtn, !isGameUnlocked);
  }
  showState();
  callLater("CheckTimerRout", 1.f, &ModeUnlocker::CheckTimerRout);
}

void ModeUnlocker::OnTapMiniGame() {
  if (isMiniGameUnlocked()) OnClickWhenUnlocked.invoke();
}

void ModeUnlocker::WatchVideo() {
  awaitingVideo_ = true;
  CustomAdsManager::ShowRewardedVideo();
}

void ModeUnlocker::videoCompleted() {
  if (!awaitingVideo_) return;
  awaitingVideo_ = false;
  OnUnlockMiniGame();
}
