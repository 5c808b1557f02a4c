#include "menus/main/main_menu_offers.h"

#include "career/global_game_manager.h"
#include "menus/main/main_menu_panel_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/turntables/unlock_item_manager.h"

namespace {
// The offer's button is the holder's child: the holder stays active to keep listening.
void showFace(sp::SceneObject& o, bool on) {
  for (auto& child : o.children()) child->setActive(on);
}
}  // namespace

void UnlockOfferButton::refresh() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  offeredKey.clear();
  if (root && root->carFactory && root->gameStateController &&
      root->gameStateController->stateModel) {
    try {
      offeredKey = root->carFactory->isThereACarThatCanBeBought(true).value_or("");
    } catch (const std::exception& e) {
      sp::log::warn(toString(), ": ", e.what());
    }
  }
  showFace(object(), !offeredKey.empty());
}

void UnlockOfferButton::pressed() {
  PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
  if (offeredKey.empty() || !p || !p->unlockItemManager) return;
  sp::Ref<UnlockOfferButton> self(this);
  // The offered car stands alone: the plate and its dials make way.
  if (MainMenuUIHandler* ui = MainMenuUIHandler::instance()) {
    ui->setBikeActive(-1, MainMenuUIHandler::PanelState::mainMenu);
    ui->setRobotActive(-1, MainMenuUIHandler::PanelState::mainMenu);
  }
  menu::showStatsPanel(false);
  p->unlockItemManager->showCarPanelWithModel(offeredKey, [self](bool) {
    if (MainMenuUIHandler* ui = MainMenuUIHandler::instance(); ui && ui->mainMenuPanel)
      ui->mainMenuPanel->panelEnabled();
    if (self) self->refresh();
  });
}

void DailyRewardButton::refresh() {
  showFace(object(), rewards && rewards->canClaim());
}

void DailyRewardButton::pressed() {
  if (rewards) rewards->Claim();
  refresh();
}
