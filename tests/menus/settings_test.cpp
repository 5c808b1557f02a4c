// The settings screen from the main panel: volumes and mute reach the sound managers at once
// and are stored under keys of their own, the display switch goes through the app, the reset
// asks first and then clears the saved progress.
#include "audio/audio_settings.h"
#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "career/global_game_data_asset.h"
#include "menu_fixture.h"
#include "menus/main/settings_panel.h"
#include "platform/input/scripted_input.h"
#include "platform/io/files.h"

namespace {

using menutest::kMain;
using menutest::MenuTest;

const std::string kPanel = "PermenentUIPanelHandler/PermanentCanvas/SettingsPanel/";

class SettingsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(click(std::string(kMain) + "SettingsButton"));
    ASSERT_TRUE(panel().isOpen());
  }
  SettingsPanel& panel() { return *SettingsPanel::instance(); }
  float menuMusic() { return GlobalSoundManager::Instance()->audioSource->volume(); }
  float cityMusic() { return SoundManager::Instance()->bgAmbientCity->volume(); }
  float voiceLines() { return GlobalSoundManager::Instance()->effectAudioSource->volume(); }
};

TEST_F(SettingsTest, VolumesAndMuteReachTheSoundManagersAtOnceAndAreStored) {
  const float menu0 = menuMusic(), city0 = cityMusic(), voice0 = voiceLines();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(kPanel + "MusicDown"));
  ASSERT_TRUE(click(kPanel + "EffectsDown"));
  EXPECT_EQ(panel().musicValue->text(), "70%");
  EXPECT_EQ(panel().effectsValue->text(), "90%");
  EXPECT_NEAR(menuMusic(), menu0 * 0.7f, 1e-4f);
  EXPECT_NEAR(cityMusic(), city0 * 0.7f, 1e-4f);
  EXPECT_NEAR(voiceLines(), voice0 * 0.9f, 1e-4f);
  EXPECT_NEAR(engine->prefs().getFloat(audio_settings::kMusicVolume), 0.7f, 1e-4f);
  EXPECT_NEAR(engine->prefs().getFloat(audio_settings::kEffectsVolume), 0.9f, 1e-4f);
  // Ten more steps stop at silence, not below.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(click(kPanel + "MusicDown"));
  EXPECT_EQ(panel().musicValue->text(), "0%");
  ASSERT_TRUE(click(kPanel + "MusicUp"));
  ASSERT_TRUE(click(kPanel + "MuteButton"));
  EXPECT_EQ(panel().muteText->text(), "SOUND: OFF");
  EXPECT_EQ(menuMusic(), 0.f);
  EXPECT_EQ(voiceLines(), 0.f);
  // A new city background plays muted too.
  SoundManager::Instance()->PlayGPBGM();
  EXPECT_EQ(cityMusic(), 0.f);
  ASSERT_TRUE(click(kPanel + "MuteButton"));
  EXPECT_NEAR(menuMusic(), menu0 * 0.1f, 1e-4f);
  // Escape closes it, one step back.
  sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
  frames();
  EXPECT_FALSE(panel().isOpen());
  EXPECT_FALSE(ui().exitPanel->activeSelf());
}

TEST_F(SettingsTest, TheDisplayButtonSwitchesThroughTheApp) {
  std::vector<bool> switched;
  engine->app().setFullscreenSwitch([&](bool on) { switched.push_back(on); });
  ASSERT_TRUE(click(kPanel + "DisplayButton"));
  EXPECT_TRUE(engine->app().fullscreen());
  EXPECT_EQ(panel().displayText->text(), "DISPLAY: FULL SCREEN");
  EXPECT_EQ(engine->prefs().getInt(SettingsPanel::kFullScreen), 1);
  ASSERT_TRUE(click(kPanel + "DisplayButton"));
  EXPECT_EQ(switched, (std::vector<bool>{true, false}));
  EXPECT_EQ(panel().displayText->text(), "DISPLAY: WINDOW");
}

TEST_F(SettingsTest, TheResetAsksFirstThenClearsTheSavedProgress) {
  root().levelDetails->levels[1].locked = false;
  root().levelDetails->SaveData();
  root().globalData->coins = 700;
  root().globalData->SaveData();
  ASSERT_TRUE(sp::files::exists(GlobalGameDataAsset::filePath()));
  ASSERT_TRUE(click(kPanel + "ResetButton"));
  ASSERT_TRUE(panel().resetQuestion->activeSelf());
  // KEEP (or Escape) keeps everything.
  sp::Input::of(*engine).scripted().tapKey(sp::Key::Escape);
  frames();
  EXPECT_FALSE(panel().resetQuestion->activeSelf());
  EXPECT_TRUE(panel().isOpen());
  EXPECT_EQ(root().globalData->coins, 700);
  ASSERT_TRUE(click(kPanel + "ResetButton"));
  ASSERT_TRUE(click(kPanel + "ResetQuestion/Box/YesButton"));
  EXPECT_EQ(root().globalData->coins, 0);
  EXPECT_FALSE(sp::files::exists(GlobalGameDataAsset::filePath()));
  EXPECT_FALSE(engine->prefs().hasKey("Locked1"));
  EXPECT_TRUE(root().levelDetails->levels[1].locked);
  EXPECT_FALSE(panel().isOpen());
  frames(3);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_TRUE(log->contains("Settings: saved progress reset"));
}

}  // namespace
