#include "menus/main/menu_lookups.h"

#include <charconv>

#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "career/global_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/messaging/yelk_messaging_system.h"

namespace menu {

int indexFromText(const std::string& text) {
  int value = -1;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (err != std::errc{} || end != text.data() + text.size() || value < 0) {
    sp::log::warn("Menu: \"", text, "\" is not a catalog index");
    return -1;
  }
  return value;
}

namespace {
int equipped(bool car) {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root || !root->gameStateController) return -1;
  try {
    GameStateController& s = *root->gameStateController;
    return indexFromText(car ? s.getEquippedCarKey(true) : s.getEquippedRobotKey(true));
  } catch (const std::exception& e) {
    sp::log::warn("Menu: no equipped ", car ? "car" : "robot", ": ", e.what());
    return -1;
  }
}
}  // namespace

int equippedCarIndex() {
  return equipped(true);
}
int equippedRobotIndex() {
  return equipped(false);
}

void equipCar(int index) {
  GlobalGameManager& root = GlobalGameManager::root();
  root.stateController().setEquippedCar(std::to_string(index));
  root.SetCurrentCarIndex(index);
}

void equipRobot(int index) {
  GlobalGameManager& root = GlobalGameManager::root();
  root.stateController().setEquippedRobot(std::to_string(index));
  root.SetCurrentRobotIndex(index);
}

void showOnly(std::vector<sp::Ref<sp::SceneObject>>& models, int n, const char* what) {
  if (n >= static_cast<int>(models.size()))
    sp::log::warn("Menu: no ", what, " model for index ", n, " (", models.size(), " models)");
  for (int i = 0; i < static_cast<int>(models.size()); ++i)
    if (models[i]) models[i]->setActive(i == n);
}

void setActive(const sp::Ref<sp::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

HudPanelHandler* hud() {
  PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
  return p ? p->hud.get() : nullptr;
}

StatsPanel* statsPanel() {
  PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
  return p ? p->carStatsPanel.get() : nullptr;
}

void showStatsPanel(bool on) {
  if (StatsPanel* s = statsPanel()) s->object().setActive(on);
}

void showShopPanel(ShopVisit visit) {
  PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance();
  if (p && p->shopPanel) p->shopPanel->open(std::move(visit));
}

bool payCoins(int price, std::function<void()> returnTo) {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return false;
  if (root->GetCurrentCoins() < price) {
    // Every way out of the shop goes back to the screen that sent the player (the main panel's
    // stats would cover a turntable).
    showShopPanel({.paysCash = false, .doneReturns = true, .returnTo = std::move(returnTo)});
    return false;
  }
  if (CoinsAndGemsUI* ui = CoinsAndGemsUI::instance())
    ui->UpdateCoinsUI(-price);
  else
    root->AddToCoins(-price);
  return true;
}

void showLoadingScreen() {
  if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance()) p->showLoadingScreen();
}

void showBackButton(bool on) {
  if (HudPanelHandler* h = hud()) setActive(h->backButton, on);
}

void voice(sp::ClipRef GlobalSoundManager::*clip) {
  if (GlobalSoundManager* g = GlobalSoundManager::Instance()) g->playThisEffect(g->*clip);
}

void effect(sp::ClipRef SoundManager::*clip) {
  if (SoundManager* s = SoundManager::Instance()) s->EffectsSounds(s->*clip);
}

void message(const std::string& panel, const std::string& heading, const std::string& content,
             int turnOff, std::function<void(bool)> callback) {
  if (YelkMessagingSystem* m = YelkMessagingSystem::Instance())
    m->showPanel(panel, {}, heading, content, turnOff, ShowAnimationType::none, std::move(callback),
                 0, false);
}

void loadWithLoadingScreen(const std::string& scene) {
  showLoadingScreen();
  sp::engine().loadScene(scene);
}

}  // namespace menu
