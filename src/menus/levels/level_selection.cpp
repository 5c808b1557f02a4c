#include "menus/levels/level_selection.h"

#include "career/constants.h"
#include "career/global_game_manager.h"
#include "menus/main/menu_lookups.h"

void LevelUIButton::SetLevelUI(const LevelBasicInfo& info,
                               const std::shared_ptr<const sp::Sprite>& sprite, int number) {
  if (lvlButton) lvlButton->interactable = !info.locked;
  menu::setActive(lvlLockedObject, info.locked);
  menu::setActive(levelStars, info.complete);
  if (lvlSpriteImage) lvlSpriteImage->sprite = sprite;
  if (lvlNumberText) lvlNumberText->setText("LEVEL " + std::to_string(number));
}

void LevelSelectionScript::onStart() {
  GlobalGameManager& root = GlobalGameManager::root();
  const int total = root.TotalLevels();
  if (levelSprites.empty()) sp::log::warn(toString(), ": no level pictures; buttons show none");
  for (int i = 0; i < total && levelItemPrefab; ++i) {
    sp::SceneObject& o =
        engine().instantiate(levelItemPrefab, sp::Vec3(0.f), sp::Quat(1.f, 0.f, 0.f, 0.f));
    if (levelsContainer) o.setParent(levelsContainer.get(), false);
    // A name per level, so a click by path finds each one.
    o.setName("LevelButton" + std::to_string(i + 1));
    auto* button = o.getComponent<LevelUIButton>();
    if (!button) {
      sp::log::error(toString(), ": the level button template has no LevelUIButton");
      break;
    }
    instantiatedLevelsList.push_back(button);
    static const LevelBasicInfo kNone{};
    const LevelBasicInfo* info = root.GetLevelInfo(i);
    std::shared_ptr<const sp::Sprite> sprite =
        levelSprites.empty() ? nullptr : levelSprites[i % levelSprites.size()];
    button->SetLevelUI(info ? *info : kNone, sprite, i + 1);
    if (button->lvlButton)
      button->lvlButton->addListener([this, button, i] { LevelButtonClicked(button, i, true); });
  }
  if (nextButton) nextButton->addListener([this] { ButtonClicked("Gameplay"); });
  if (backButton) backButton->addListener([this] { ButtonClicked("Back"); });

  const int unlocked = root.levelDetails ? root.levelDetails->GetTotalUnlockedLevels() : 0;
  if (unlocked < 1) {
    sp::log::warn(toString(), ": no unlocked level to preselect");
    return;
  }
  showMarker(unlocked - 1, true);
  root.SetCurrentLevel(unlocked - 1);
  selectedLevelNumber = unlocked - 1;
}

void LevelSelectionScript::showMarker(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(instantiatedLevelsList.size())) return;
  if (LevelUIButton* b = instantiatedLevelsList[index].get())
    menu::setActive(b->lvlSelectedObject, on);
}

void LevelSelectionScript::LevelButtonClicked(LevelUIButton* button, int levelNumber,
                                              bool takeToGameplay) {
  previousLevelNumber = selectedLevelNumber;
  selectedLevelNumber = levelNumber;
  showMarker(previousLevelNumber, false);
  if (button) menu::setActive(button->lvlSelectedObject, true);
  GlobalGameManager::root().SetCurrentLevel(levelNumber);
  if (takeToGameplay) {
    menu::setActive(loadingScreen, true);
    engine().loadScene(GlobalStringsContainer::GAMEPLAY);
  }
}

void LevelSelectionScript::ButtonClicked(const std::string& buttonName) {
  if (buttonName == "Back") {
    menu::setActive(previousScreen, true);
    object().setActive(false);
  } else if (buttonName == "Gameplay") {
    menu::setActive(loadingScreen, true);
    engine().loadScene(GlobalStringsContainer::GAMEPLAY);
  }
}
