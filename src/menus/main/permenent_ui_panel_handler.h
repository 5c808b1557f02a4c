#pragma once
// The interface pieces every menu panel shares, on the first scene's permanent canvas above
// every scene canvas: the title bar, the stats panel, the shop panel, the car unlock pop-up
// and the loading screen. The loading screen a play button shows stays up until the next
// scene is active.
#include "foundation/singleton.h"

class HudPanelHandler;
class StatsPanel;
class ShopPanelHandler;
class UnlockItemManager;

class PermenentUIPanelHandler : public Singleton<PermenentUIPanelHandler> {
  SP_COMPONENT(PermenentUIPanelHandler)
 public:
  sp::Ref<HudPanelHandler> hud{"hud"};
  sp::Ref<StatsPanel> carStatsPanel{"carStatsPanel"};
  sp::Ref<ShopPanelHandler> shopPanel{"shopPanel"};
  sp::Ref<UnlockItemManager> unlockItemManager{"unlockItemManager"};
  sp::Ref<sp::SceneObject> loadingScreen{"loadingScreen"};

  // Shows the loading screen (a play button, before its scene load).
  void showLoadingScreen();

  void onCreate() override;

 protected:
  void OnApplicationQuitCallback() override {}
  void OnEnableCallback() override {}
};
