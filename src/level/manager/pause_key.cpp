#include "level/manager/pause_key.h"

#include "level/manager/local_game_manager.h"
#include "level/screens/ui_manager.h"
#include "menus/main/settings_panel.h"
#include "platform/input/input.h"

void PauseKey::onUpdate() {
  if (!sp::Input::of(engine()).keyDown(sp::Key::Escape)) return;
  // The settings screen opened from the pause screen closes first: one step back.
  if (auto* settings = SettingsPanel::instance(); settings && settings->isOpen()) {
    settings->close();
    return;
  }
  auto* lgm = LocalGameManager::instance();
  auto* ui = UIManager::instance();
  if (!lgm || !ui) return;
  const std::string screen = ui->visiblePanel();
  if (screen == "gamePlay")
    lgm->OnPause();
  else if (screen == "pause")
    lgm->OnResume();
}
