#include "menus/main/settings_panel.h"

#include <cmath>

#include "audio/audio_settings.h"
#include "career/constants.h"
#include "career/data_deletion_script.h"
#include "career/global_game_manager.h"
#include "menus/garage/stats_panel.h"
#include "menus/main/menu_lookups.h"

namespace {
struct SettingsPanelState {
  sp::Ref<SettingsPanel> instance;
};
sp::PerEngine<SettingsPanelState> settingsPanelState;

std::string percent(float v) {
  return std::to_string(static_cast<int>(std::lround(v * 100.f))) + "%";
}
}  // namespace

SettingsPanel* SettingsPanel::instance() {
  // The panel waits hidden until its first show, so it may not have registered yet.
  if (!settingsPanelState->instance)
    settingsPanelState->instance = sp::engine().findObjectOfType<SettingsPanel>(true);
  return settingsPanelState->instance.get();
}

void SettingsPanel::onCreate() {
  settingsPanelState->instance = this;
}

void SettingsPanel::open(std::function<void()> onClose) {
  settingsPanelState->instance = this;
  onClose_ = std::move(onClose);
  if (!object().activeSelf()) {
    StatsPanel* stats = menu::statsPanel();
    statsShownBefore_ = stats && stats->object().activeSelf();
    menu::showStatsPanel(false);
  }
  object().setActive(true);
  menu::setActive(resetQuestion, false);
  refresh();
}

void SettingsPanel::close() {
  object().setActive(false);
  if (statsShownBefore_) menu::showStatsPanel(true);
  statsShownBefore_ = false;
  auto done = std::move(onClose_);
  onClose_ = nullptr;
  if (done) done();
}

void SettingsPanel::refresh() {
  const float music = audio_settings::musicVolume();
  const float fx = audio_settings::effectsVolume();
  if (musicValue) musicValue->setText(percent(music));
  if (musicBar) musicBar->setFillAmount(music);
  if (effectsValue) effectsValue->setText(percent(fx));
  if (effectsBar) effectsBar->setFillAmount(fx);
  if (muteText) muteText->setText(audio_settings::muted() ? "SOUND: OFF" : "SOUND: ON");
  if (displayText)
    displayText->setText(engine().app().fullscreen() ? "DISPLAY: FULL SCREEN" : "DISPLAY: WINDOW");
}

void SettingsPanel::musicStep(int steps) {
  // Whole tenths, so ten steps always reach an end.
  const float v = std::round(audio_settings::musicVolume() * 10.f + static_cast<float>(steps));
  audio_settings::setMusicVolume(v / 10.f);
  refresh();
}

void SettingsPanel::effectsStep(int steps) {
  const float v = std::round(audio_settings::effectsVolume() * 10.f + static_cast<float>(steps));
  audio_settings::setEffectsVolume(v / 10.f);
  refresh();
}

void SettingsPanel::toggleMute() {
  audio_settings::setMuted(!audio_settings::muted());
  refresh();
}

void SettingsPanel::toggleFullscreen() {
  const bool on = !engine().app().fullscreen();
  engine().app().setFullscreen(on);
  sp::prefs().setInt(kFullScreen, on ? 1 : 0);
  sp::prefs().save();
  refresh();
}

void SettingsPanel::askReset() {
  menu::setActive(resetQuestion, true);
}

void SettingsPanel::cancelReset() {
  menu::setActive(resetQuestion, false);
}

void SettingsPanel::confirmReset() {
  menu::setActive(resetQuestion, false);
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root || !dataDeletion) return;
  dataDeletion->globalData = root->globalData;
  dataDeletion->ClearData();
  sp::log::info("Settings: saved progress reset");
  audio_settings::applyToSoundManagers();
  close();
  // Every screen reads the cleared progress again.
  engine().loadScene(GlobalStringsContainer::MAINMENU);
}
