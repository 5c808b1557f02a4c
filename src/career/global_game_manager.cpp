#include "career/global_game_manager.h"

#include <charconv>
#include <optional>

#include "career/saturating_add.h"
#include "platform/core/errors.h"
#include "platform/core/state_dump.h"

GlobalGameManager& GlobalGameManager::root() {
  GlobalGameManager* g = Instance();
  if (!g) throw sp::MissingReference("GlobalGameManager.Instance", "GlobalGameManager");
  return *g;
}

GameStateController& GlobalGameManager::stateController() const {
  if (!gameStateController)
    throw sp::MissingReference("gameStateController", "GameStateController");
  return *gameStateController;
}

LevelDetails& GlobalGameManager::details() const {
  if (!levelDetails) throw sp::MissingReference("levelDetails", "LevelDetails");
  return *levelDetails;
}

GlobalGameDataAsset& GlobalGameManager::data() const {
  if (!globalData) throw sp::MissingReference("globalData", "GlobalGameDataAsset");
  return *globalData;
}

void GlobalGameManager::onCreate() {
  gameStateController = std::make_shared<GameStateController>();
  gameStateController->Init();
  carFactory = std::make_shared<CarFactory>();
  carFactory->Init();
  levelFactory = std::make_shared<LevelFactory>();
  levelFactory->Init();
  robotFactory = std::make_shared<RobotFactory>();
  robotFactory->Init();
  std::vector<std::string> storage;
  storage.reserve(4);
  analyticsScreenFlowReporting =
      std::make_shared<std::stack<std::string, std::vector<std::string>>>(std::move(storage));
  if (!getIfTutorialDone()) isTutorialLevel = true;
  showMainMenuAd = true;
}

void GlobalGameManager::OnEnableCallback() {
  // Only the registered root reports; a second copy is on its way out.
  engine().stateDump().offer("root", *this);
}

void GlobalGameManager::onStart() {
  if (unlockAllLevelsByDefault)
    details().UnlockAllLevels();
  else
    details().LoadData();
  data().LoadData();
  rememberSavedProgress();
}

void GlobalGameManager::onPostUpdate() {
  if (progressKnown_) SaveChangedProgress();
}

void GlobalGameManager::rememberSavedProgress() {
  progressKnown_ = globalData && levelDetails;
  if (!progressKnown_) return;
  savedCoins_ = data().coins;
  savedGems_ = data().gems;
  savedLevels_ = details().levels;
}

GlobalGameManager::ProgressWrites GlobalGameManager::SaveChangedProgress() {
  ProgressWrites wrote;
  if (data().coins != savedCoins_ || data().gems != savedGems_) {
    wrote.coinsAndGems = data().SaveData();
    if (wrote.coinsAndGems) {
      savedCoins_ = data().coins;
      savedGems_ = data().gems;
    }
  }
  const auto& levels = details().levels;
  bool levelsChanged = levels.size() != savedLevels_.size();
  for (std::size_t i = 0; !levelsChanged && i < levels.size(); ++i)
    levelsChanged = levels[i].locked != savedLevels_[i].locked ||
                    levels[i].complete != savedLevels_[i].complete;
  if (levelsChanged) {
    wrote.levels = details().SaveData();
    if (wrote.levels) savedLevels_ = levels;
  }
  return wrote;
}

void GlobalGameManager::onApplicationPause(bool paused) {
  if (paused) SaveData();
}

void GlobalGameManager::onApplicationQuit() {
  SaveData();
}

void GlobalGameManager::SaveData() {
  data().SaveData();
  details().SaveData();
  rememberSavedProgress();
}

bool GlobalGameManager::getIfTutorialDone() const {
  return sp::prefs().hasKey(kTutorialPref);
}

void GlobalGameManager::tutorialCompleted() {
  sp::prefs().setInt(kTutorialPref, 1);
  isTutorialLevel = false;
}

void GlobalGameManager::ClearData() {
  data().coins = 0;
  data().gems = 0;
  details().ClearData();
}

int GlobalGameManager::GetCurrentCoins() const {
  return data().coins;
}
void GlobalGameManager::AddToCoins(int amountToAdd) {
  data().coins = addClamped(data().coins, amountToAdd);
}
int GlobalGameManager::GetTotalGems() const {
  return data().gems;
}
void GlobalGameManager::AddToGems(int gemsToAdd) {
  data().gems = addClamped(data().gems, gemsToAdd);
}

int GlobalGameManager::TotalLevels() const {
  return static_cast<int>(details().levels.size());
}

LevelBasicInfo* GlobalGameManager::GetLevelInfo(int index) const {
  return details().GetLevelInfo(index);
}

void GlobalGameManager::SetCurrentLevel(int lvlNum) {
  details().selectedLevelNumer = lvlNum;
  // The level's missions and the unlocked-level counter read the chosen level, counted from 1.
  if (lvlNum >= 0) sp::prefs().setInt("CurrentSelectedLevel", lvlNum + 1);
  if (lvlNum >= 3)
    details().scoreToCollect = addClamped(1000, std::int64_t{1000} * lvlNum);
  else if (lvlNum >= 0)
    details().scoreToCollect = 400 + 200 * lvlNum;
}

int GlobalGameManager::GetCurrentLevelNum() const {
  return details().selectedLevelNumer;
}

void GlobalGameManager::SetSelectedMode(int selectedMode) {
  details().selectedModeType = static_cast<SelectedModeType>(selectedMode);
}

int GlobalGameManager::GetCurrentMode() const {
  return static_cast<int>(details().selectedModeType);
}

void GlobalGameManager::UpdateScoreToCollect() {
  details().scoreToCollect =
      addClamped(details().scoreToCollect, std::int64_t{500} * details().selectedLevelNumer - 500);
}

void GlobalGameManager::SelectNextLevel() {
  if (details().selectedLevelNumer + 1 < TotalLevels())
    SetCurrentLevel(details().selectedLevelNumer + 1);
}

void GlobalGameManager::SetCurrentCarIndex(int newIndex) {
  details().selectedCarIndex = newIndex;
}
int GlobalGameManager::GetCurrentCarIndex() const {
  return details().selectedCarIndex;
}
void GlobalGameManager::SetCurrentRobotIndex(int newIndex) {
  details().selectedRobotIndex = newIndex;
}
int GlobalGameManager::GetCurrentRobotIndex() const {
  return details().selectedRobotIndex;
}

void GlobalGameManager::SelectEquippedItems() {
  if (!gameStateController || !levelDetails) return;
  auto index = [](const std::string& text) -> std::optional<int> {
    int v = -1;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc{} || end != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
  };
  try {
    if (auto car = index(gameStateController->getEquippedCarKey(true)))
      levelDetails->selectedCarIndex = *car;
    if (auto robot = index(gameStateController->getEquippedRobotKey(true)))
      levelDetails->selectedRobotIndex = *robot;
  } catch (const std::exception& e) {
    sp::log::warn("GlobalGameManager: no equipped car or robot to select: ", e.what());
  }
}
