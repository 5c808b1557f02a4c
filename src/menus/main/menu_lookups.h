#pragma once
// Small lookups the menu screens share: the equipped items' catalog indices, showing one of a
// list of models, the permanent panels.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

class GlobalSoundManager;
class SoundManager;
class HudPanelHandler;
class StatsPanel;
class YelkMessagingSystem;
struct ShopVisit;

namespace menu {

// A decimal index text ("3"), or -1 (logged) when it is not one.
int indexFromText(const std::string& text);
// The equipped car's and robot's catalog indices from the saved state, -1 when unreadable.
int equippedCarIndex();
int equippedRobotIndex();

// Equips in the saved state and makes it the next level's car (robot): the garage, the
// turntables and the level agree on one choice.
void equipCar(int index);
void equipRobot(int index);

// Shows models[n] only (n -1: none). An index past the list is logged and shows none.
void showOnly(std::vector<sp::Ref<sp::SceneObject>>& models, int n, const char* what);

void setActive(const sp::Ref<sp::SceneObject>& o, bool on);

// The permanent panels' pieces, or null.
HudPanelHandler* hud();
StatsPanel* statsPanel();
void showStatsPanel(bool on);
// The shop for a screen short of money: it pays that screen's balance and returns to it.
void showShopPanel(ShopVisit visit);
// Spends `price` of the coins file's COINS (the bar counts them down) and returns true; short
// of them, opens the shop paying COINS, which comes back through `returnTo`, and returns false.
bool payCoins(int price, std::function<void()> returnTo);
void showLoadingScreen();
// The title bar's back button (when there is one).
void showBackButton(bool on);

// A voice line of the garage menu's sound manager, and an effect of the main one (when they
// exist): menu::voice(&GlobalSoundManager::selectACar).
void voice(sp::ClipRef GlobalSoundManager::*clip);
void effect(sp::ClipRef SoundManager::*clip);

// Shows a message through the menu's messaging system, when there is one.
void message(const std::string& panel, const std::string& heading, const std::string& content,
             int turnOff, std::function<void(bool)> callback = {});

// The loading screen, then the scene.
void loadWithLoadingScreen(const std::string& scene);

}  // namespace menu
