#include "menus/levels/arena_selection_panel_handler.h"

#include "career/global_game_manager.h"
#include "career/level_model_controller.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/main/menu_lookups.h"

namespace {
std::shared_ptr<LevelModelController> level(const std::string& key) {
  GlobalGameManager& root = GlobalGameManager::root();
  auto& all = root.levelFactory->allLevelModelControllers;
  auto it = all.find(key);
  return it == all.end() ? nullptr : it->second;
}
}  // namespace

std::string ArenaSelectionPanelHandler::currentKey() const {
  return std::to_string(currentlySelectedSectionIndex) + "-" +
         std::to_string(currentlySelectedLevelIndex);
}

void ArenaSelectionPanelHandler::showPicture(int index) {
  if (index < 0 || index >= static_cast<int>(allLevelImages.size()) || !allLevelImages[index]) {
    sp::log::warn(toString(), ": no picture for arena level ", index);
    return;
  }
  if (!bigThumbImage) return;
  const auto& from = allLevelImages[index]->sprite;
  bigThumbImage->sprite =
      from ? sp::Sprite::create(from->texture, {}, from->pivot, from->name) : nullptr;
  bigThumbImage->color = allLevelImages[index]->color;
}

void ArenaSelectionPanelHandler::panelEnabled() {
  showPicture(0);
  menu::showStatsPanel(false);
  menu::showBackButton(true);
  setAppropriateLocks();
  showAppropriateButton();
}

void ArenaSelectionPanelHandler::setAppropriateLocks() {
  int i = 0;
  for (const auto& [key, controller] :
       GlobalGameManager::root().levelFactory->allLevelModelControllers) {
    if (i >= static_cast<int>(allLockedImages.size())) {
      sp::log::warn(toString(), ": more catalog levels than lock images; the rest are skipped");
      break;
    }
    if (allLockedImages[i]) allLockedImages[i]->object().setActive(!controller->getIfUnlocked());
    ++i;
  }
}

bool ArenaSelectionPanelHandler::showAppropriateButton() {
  auto current = level(currentKey());
  const bool unlocked = current && current->getIfUnlocked();
  menu::setActive(playButton, unlocked);
  menu::setActive(buyButton, !unlocked);
  if (!unlocked && current && priceText)
    priceText->setText(std::to_string(current->getLevelCost()) + " CASH");
  return unlocked;
}

void ArenaSelectionPanelHandler::arenaBtnClicked(int index) {
  currentlySelectedLevelIndex = index;
  showPicture(index);
  auto current = level(currentKey());
  if (current && current->getIfUnlocked()) GlobalGameManager::root().selectedLevel = currentKey();
  // Play or buy follows the level now shown.
  showAppropriateButton();
}

void ArenaSelectionPanelHandler::buyButtonPressed() {
  const std::string key = currentKey();
  auto current = level(key);
  if (!current || current->getIfUnlocked()) {
    sp::log::info(toString(), ": level ", key,
                  current ? " is already unlocked" : " is not in the catalog");
    return;
  }
  GlobalGameManager& root = GlobalGameManager::root();
  // The catalog's cost, never the label's (it may be another level's).
  const int price = current->getLevelCost();
  if (root.stateController().getCurrentCoins() < price) {
    // Back to this list, whichever of its buttons closes the shop.
    sp::Ref<ArenaSelectionPanelHandler> self(this);
    menu::showShopPanel({.paysCash = true, .doneReturns = true, .returnTo = [self] {
                           if (!self) return;
                           menu::showStatsPanel(false);
                           self->setAppropriateLocks();
                           self->showAppropriateButton();
                         }});
  } else {
    GameStateController::SingleSave purchase(root.stateController());
    root.levelFactory->unlockThisLevel(key);
    root.stateController().addToCoins(-price);
    root.selectedLevel = key;
  }
  setAppropriateLocks();
  showAppropriateButton();
}

void ArenaSelectionPanelHandler::playButtonPressed() {
  engine().loadScene(kArenaScene);
}
