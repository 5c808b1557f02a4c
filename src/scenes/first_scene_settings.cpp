// The settings screen on the permanent canvas: the main panel's SETTINGS and a level's pause
// screen open it (SettingsPanel::instance()->open). Below the title bar, like every pop-up.
#include "career/data_deletion_script.h"
#include "menus/main/settings_panel.h"
#include "platform/io/paths.h"
#include "platform/render/controls.h"
#include "scenes/scene_list.h"
#include "scenes/ui_build.h"

namespace scenes {

namespace {

using namespace scenes::ui;

const sp::Vec4 kSettingsGold = sp::Color::rgb(1.f, 0.82f, 0.2f);
const sp::Vec4 kSettingsGrey = sp::Color::rgb(0.3f, 0.32f, 0.4f);
const sp::Vec4 kSettingsRed = sp::Color::rgb(0.8f, 0.2f, 0.2f);
const sp::Vec4 kSettingsGreen = sp::Color::rgb(0.2f, 0.65f, 0.3f);

// A volume row: name, -, bar, +, value.
void volumeRow(sp::SceneObject& p, const char* name, float y, sp::Ref<sp::Image>& barOut,
               sp::Ref<sp::Text>& valueOut, std::function<void(int)> step) {
  label(p, std::string(name) + "Label", name, {-440.f, y}, {130.f, 40.f}, 24);
  clickButton(
      p, std::string(name) + "Down", "-", {-340.f, y}, {56.f, 48.f}, kSettingsGrey,
      [step] { step(-1); }, 30);
  barOut = &bar(p, std::string(name) + "Bar", {-210.f, y}, {180.f, 18.f}, kSettingsGold);
  clickButton(
      p, std::string(name) + "Up", "+", {-80.f, y}, {56.f, 48.f}, kSettingsGrey,
      [step] { step(1); }, 30);
  valueOut = &label(p, std::string(name) + "Value", "", {0.f, y}, {80.f, 40.f}, 24);
}

void controlsTable(sp::SceneObject& p, sp::Engine& engine) {
  sp::SceneObject& box =
      panel(p, "ControlsTable", {255.f, 10.f}, {500.f, 400.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.3f));
  label(box, "Heading", "CONTROLS", {0.f, 178.f}, {360.f, 30.f}, 22, kSettingsGold);
  const auto help = sp::render::loadControls(engine.paths().dataFile("controls.json")).help;
  const int rows = std::min<int>(static_cast<int>(help.size()), 14);
  for (int i = 0; i < rows; ++i) {
    const float y = 150.f - 25.f * static_cast<float>(i);
    auto& keys = label(box, "Keys" + std::to_string(i), help[i].first, {-135.f, y}, {170.f, 24.f},
                       13, kSettingsGold);
    keys.alignment = sp::TextAlignment::MiddleLeft;
    auto& what =
        label(box, "Does" + std::to_string(i), help[i].second, {85.f, y}, {270.f, 24.f}, 13);
    what.alignment = sp::TextAlignment::MiddleLeft;
  }
}

}  // namespace

void addSettingsPanel(sp::SceneObject& canvas) {
  sp::SceneObject& p = panel(canvas, "SettingsPanel", {0.f, -30.f}, {1040.f, 560.f},
                             sp::Color::rgb(0.06f, 0.09f, 0.24f, 0.98f));
  auto& settings = p.addComponent<SettingsPanel>();
  // Dims and blocks the screen behind it (below the title bar) while it shows.
  panel(p, "Dim", {0.f, -8.f}, {1280.f, 644.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.45f));
  settings.dataDeletion = &p.addComponent<DataDeletionScript>();
  label(p, "Heading", "SETTINGS", {0.f, 240.f}, {600.f, 56.f}, 40, kSettingsGold);
  volumeRow(p, "Music", 150.f, settings.musicBar, settings.musicValue,
            [&settings](int s) { settings.musicStep(s); });
  volumeRow(p, "Effects", 80.f, settings.effectsBar, settings.effectsValue,
            [&settings](int s) { settings.effectsStep(s); });
  settings.muteText = clickButton(
                          p, "MuteButton", "SOUND: ON", {-250.f, 0.f}, {300.f, 56.f}, kSettingsGrey,
                          [&settings] { settings.toggleMute(); }, 24)
                          .object()
                          .getComponent<sp::Text>();
  settings.displayText = clickButton(
                             p, "DisplayButton", "DISPLAY: WINDOW", {-250.f, -75.f}, {300.f, 56.f},
                             kSettingsGrey, [&settings] { settings.toggleFullscreen(); }, 24)
                             .object()
                             .getComponent<sp::Text>();
  clickButton(
      p, "ResetButton", "RESET PROGRESS", {-250.f, -150.f}, {300.f, 56.f}, kSettingsRed,
      [&settings] { settings.askReset(); }, 24);
  controlsTable(p, sp::engine());
  backStep(p,
           clickButton(p, "BackButton", "< BACK", {0.f, -235.f}, {200.f, 60.f}, kSettingsRed,
                       [&settings] { settings.close(); }),
           back_layer::kPopup);

  // The question before the reset: what goes, and that it cannot be undone.
  sp::SceneObject& ask =
      panel(p, "ResetQuestion", {0.f, 0.f}, {1040.f, 560.f}, sp::Color::rgb(0.f, 0.f, 0.f, 0.75f));
  sp::SceneObject& box =
      panel(ask, "Box", {0.f, 0.f}, {620.f, 320.f}, sp::Color::rgb(0.08f, 0.1f, 0.3f, 0.98f));
  label(box, "Heading", "RESET ALL PROGRESS?", {0.f, 100.f}, {580.f, 50.f}, 32, kSettingsGold);
  label(box, "Content",
        "Level unlocks, coins, gems, turntable unlocks\nand settings are erased. This cannot be "
        "undone.",
        {0.f, 20.f}, {580.f, 80.f}, 20);
  clickButton(box, "YesButton", "RESET", {-130.f, -95.f}, {200.f, 60.f}, kSettingsRed,
              [&settings] { settings.confirmReset(); });
  backStep(ask,
           clickButton(box, "NoButton", "KEEP", {130.f, -95.f}, {200.f, 60.f}, kSettingsGreen,
                       [&settings] { settings.cancelReset(); }),
           back_layer::kDialog);
  ask.setActive(false);
  settings.resetQuestion = &ask;
  p.setActive(false);
  // The last choice of display comes back with the game.
  if (sp::prefs().getInt(SettingsPanel::kFullScreen, 0) == 1)
    sp::engine().app().setFullscreen(true);
}

}  // namespace scenes
