#include "diagnostics/menu_dump.h"

#include "audio/audio_settings.h"
#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "career/global_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/currency/shop_panel_handler.h"
#include "menus/garage/stats_panel.h"
#include "menus/levels/arena_selection_panel_handler.h"
#include "menus/levels/level_selection.h"
#include "menus/levels/mode_selection.h"
#include "menus/main/hud_panel_handler.h"
#include "menus/main/main_menu_ui_handler.h"
#include "menus/main/main_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "menus/main/permenent_ui_panel_handler.h"
#include "menus/main/settings_panel.h"
#include "menus/messaging/yelk_messaging_system.h"
#include "menus/turntables/character_selection.h"
#include "menus/turntables/unlock_item_manager.h"
#include "menus/turntables/yelk_selector_manager.h"
#include "services/reward_codes.h"

namespace {

using nlohmann::json;

bool shown(const sp::SceneObject* o) {
  return o && o->activeInHierarchy();
}

// The index of the one shown model, or -1.
int shownIndex(const std::vector<sp::Ref<sp::SceneObject>>& models) {
  for (int i = 0; i < static_cast<int>(models.size()); ++i)
    if (models[i] && models[i]->activeInHierarchy()) return i;
  return -1;
}

json turntable(const YelkSelectorManager& t) {
  json items = json::array();
  const bool started = t.hookState().started;
  for (const auto& o : t.Items) {
    const YelkItem* item = o ? o->getComponent<YelkItem>() : nullptr;
    if (!item) continue;
    // Before its first show a turntable has not read the locks yet: they are what it will read
    // (the first item always opens).
    bool locked =
        started ? item->Locked : items.size() > 0 && !sp::prefs().hasKey(item->objectName);
    items.push_back({{"key", item->objectName},
                     {"locked", locked},
                     {"unlockStored", sp::prefs().getInt(item->objectName, 0) == 1},
                     {"price", item->price},
                     {"videos", std::to_string(item->videoWatched) + "/" +
                                    std::to_string(item->VideoRequired)}});
  }
  return {{"kind", t.isRobotSelection ? "robot" : "car"},
          {"index", t.IndexSelected},
          {"current", t.current ? t.current->objectName : ""},
          {"currentLocked", t.isLocked()},
          {"started", started},
          {"items", items}};
}

json bikeLocks(const BikeSelection& b) {
  json locks = json::array();
  for (const BikeModel& m : b.bikeModels) locks.push_back(m.isLocked);
  return locks;
}

json modeScreen(const ModeSelection& m) {
  GlobalGameManager* root = GlobalGameManager::Instance();
  int mode =
      root && root->levelDetails ? static_cast<int>(root->levelDetails->selectedModeType) : -1;
  const char* modes[] = {"CAREER", "SURVIVAL", "MISSION"};
  ModeUnlocker* timed = ModeUnlocker::instance();
  return {
      {"visible", shown(&m.object())},
      {"selectedMode", mode >= 0 && mode < 3 ? modes[mode] : "?"},
      {"survivalOpen", m.survivalOpen()},
      {"survivalLockShown", m.survivalLock && m.survivalLock->activeSelf()},
      {"unlockPanelShown", m.UnlockModePanel && m.UnlockModePanel->activeSelf()},
      {"timedUnlock", timed ? json(timed->isMiniGameUnlocked()) : json(nullptr)},
      {"timedUnlockUntil", timed ? sp::prefs().getString(timed->prefKey(), "") : std::string()}};
}

json levelScreen(const LevelSelectionScript& l) {
  json buttons = json::array();
  for (const auto& b : l.instantiatedLevelsList) {
    if (!b) continue;
    buttons.push_back({{"text", b->lvlNumberText ? b->lvlNumberText->text() : ""},
                       {"clickable", b->lvlButton && b->lvlButton->interactable},
                       {"stars", b->levelStars && b->levelStars->activeSelf()},
                       {"selected", b->lvlSelectedObject && b->lvlSelectedObject->activeSelf()}});
  }
  return {{"visible", shown(&l.object())},
          {"selectedLevelNumber", l.selectedLevelNumber},
          {"buttons", buttons}};
}

json arenaScreen(const ArenaSelectionPanelHandler& a) {
  return {{"visible", shown(&a.object())},
          {"key", a.currentKey()},
          {"play", a.playButton && a.playButton->activeSelf()},
          {"buy", a.buyButton && a.buyButton->activeSelf()},
          {"price", a.priceText ? a.priceText->text() : ""}};
}

json labels() {
  GlobalGameManager* root = GlobalGameManager::Instance();
  CoinsAndGemsUI* ui = CoinsAndGemsUI::instance();
  json out = {{"coins", root && root->globalData ? root->globalData->coins : 0},
              {"gems", root && root->globalData ? root->globalData->gems : 0}};
  if (ui) {
    out["coinsText"] = ui->coinsText ? ui->coinsText->text() : "";
    out["gemsText"] = ui->gemsText ? ui->gemsText->text() : "";
    out["match"] = out["coinsText"] == std::to_string(out["coins"].get<int>()) &&
                   out["gemsText"] == std::to_string(out["gems"].get<int>());
  }
  return out;
}

}  // namespace

nlohmann::json dumpMenu(const MainUIHandler& ui) {
  sp::Engine& e = ui.engine();
  json screens = json::array();
  auto note = [&](const char* name, const sp::SceneObject* o) {
    if (shown(o)) screens.push_back(name);
  };
  note("mainMenuPanel", ui.mainMenuPanel.get());
  note("characterSelectPanel", ui.characterSelectPanel.get());
  note("characterGuns", ui.characterGuns.get());
  note("exitPanel", ui.exitPanel.get());
  note("BonusPanel", ui.BonusPanel.get());
  note("rewardeVideoPanel", ui.rewardeVideoPanel.get());
  if (ui.allThumbs.size() && ui.allThumbs[0])
    note("LevelSelect", ui.allThumbs[0]->object().parent());

  json out = {{"state", mainUIStateName(ui.menuState)},
              {"currentlySelectedThumb", ui.currentlySelectedThumb}};
  if (const MainMenuUIHandler* g = MainMenuUIHandler::instance()) {
    out["currentPanel"] = MainMenuUIHandler::panelTypeName(g->currentPanel);
    out["selectedCarKey"] = g->selectedCarKey;
    out["selectedRobotKey"] = g->selectedRobotKey;
    out["plate"] = {{"shown", shown(g->plate.get())},
                    {"car", shownIndex(g->allCars)},
                    {"robot", shownIndex(g->allRobots)}};
    out["garage"] = {{"carPlate", shown(g->carPlate.get())},
                     {"car", shownIndex(g->allCarsUI)},
                     {"robotPlate", shown(g->robotPlate.get())},
                     {"robot", shownIndex(g->allRobotsUI)}};
  }
  if (HudPanelHandler* hud = menu::hud()) {
    out["title"] = hud->windowTitle ? hud->windowTitle->text() : "";
    auto shownText = [](const sp::Ref<sp::Text>& t) {
      return t ? sp::stripMarkup(t->text()) : std::string();
    };
    out["currencyBar"] = {{"money", shownText(hud->coinText)},
                          {"fuel", shownText(hud->fuelText)},
                          {"carCoinsToGo", shownText(hud->carCoinsToGo)},
                          {"robotCoinsToGo", shownText(hud->robotCoinsToGo)}};
  }
  out["equippedCar"] = menu::equippedCarIndex();
  out["equippedRobot"] = menu::equippedRobotIndex();
  json tables = json::array();
  for (auto* t : e.findObjectsOfType<YelkSelectorManager>(true)) tables.push_back(turntable(*t));
  out["turntables"] = tables;
  if (auto* m = e.findObjectOfType<ModeSelection>(true)) {
    out["modeScreen"] = modeScreen(*m);
    if (shown(&m->object())) screens.push_back("ModeScreen");
  }
  if (auto* l = e.findObjectOfType<LevelSelectionScript>(true)) {
    out["levelScreen"] = levelScreen(*l);
    if (shown(&l->object())) screens.push_back("LevelScreen");
  }
  if (auto* a = e.findObjectOfType<ArenaSelectionPanelHandler>(true)) {
    out["arenaScreen"] = arenaScreen(*a);
    if (shown(&a->object())) screens.push_back("ArenaScreen");
  }
  if (auto* b = e.findObjectOfType<BikeSelection>(true)) {
    out["bikes"] = {
        {"visible", shown(&b->object())}, {"current", b->currentCharacter},
        {"loaded", b->characters.size()}, {"locked", b->bikeModel.isLocked},
        {"price", b->bikeModel.price},    {"priceText", b->price ? b->price->text() : ""},
        {"lockedBikes", bikeLocks(*b)}};
    if (shown(&b->object())) screens.push_back("BikesScreen");
  }
  if (PermenentUIPanelHandler* p = PermenentUIPanelHandler::Instance()) {
    if (p->shopPanel && shown(&p->shopPanel->object())) {
      screens.push_back("shopPanel");
      out["shopPays"] = p->shopPanel->paysCash() ? "cash" : "coins";
    }
    if (p->unlockItemManager && shown(p->unlockItemManager->rootPanel.get()))
      screens.push_back("unlockPopup");
    out["statsPanelShown"] = p->carStatsPanel && shown(&p->carStatsPanel->object());
  }
  if (SettingsPanel* s = SettingsPanel::instance()) {
    if (s->isOpen()) screens.push_back("settings");
    json settings = {{"musicVolume", audio_settings::musicVolume()},
                     {"effectsVolume", audio_settings::effectsVolume()},
                     {"muted", audio_settings::muted()},
                     {"fullscreen", e.app().fullscreen()},
                     {"resetQuestion", shown(s->resetQuestion.get())}};
    // What the sound managers play at now.
    if (GlobalSoundManager* g = GlobalSoundManager::Instance(); g && g->audioSource)
      settings["menuMusicSourceVolume"] = g->audioSource->volume();
    if (SoundManager* m = SoundManager::Instance(); m && m->bgAmbientCity)
      settings["cityMusicSourceVolume"] = m->bgAmbientCity->volume();
    out["settings"] = settings;
  }
  out["visibleScreens"] = screens;
  out["labels"] = labels();
  sp::Prefs& p = sp::prefs();
  out["prefs"] = {{"CurrentSelectedLevel", p.getInt(MainUIHandler::kCurrentSelectedLevel, 1)},
                  {"Bonus", p.getInt(MainUIHandler::kBonus, 0)},
                  {"SurvivalLocked", p.getInt(ModeSelection::kSurvivalLocked, 0)},
                  {"RewardNo", reward_codes::current()}};
  return out;
}

nlohmann::json dumpMessaging(const YelkMessagingSystem& m) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, panel] : m.YELKUIPanelDictionary)
    if (YELKUIPanel* p = panel.get()) out[name] = messageStateName(p->messageState);
  return out;
}

nlohmann::json dumpMessageTexts(const YelkMessagingSystem& m) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, panel] : m.YELKUIPanelDictionary) {
    YELKUIPanel* p = panel.get();
    if (!p || p->messageState == YELKMessageState::idle) continue;
    sp::Text* heading = p->headingText.get();
    sp::Text* content = p->contentText.get();
    out[name] = {{"heading", heading ? heading->text() : ""},
                 {"content", content ? content->text() : ""}};
  }
  return out;
}
