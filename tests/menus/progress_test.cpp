// Progress a player can see in the menu: the thumbnails follow the saved unlocks and say why a
// locked one cannot be picked, a won level shows, the survival tile reads open during its
// timed unlock, MISSION's NEXT plays a level, the daily reward says what it gave.
#include "career/level_details.h"
#include "menu_fixture.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "menus/levels/mode_selection.h"

namespace {

using menutest::kMain;
using menutest::MenuTest;

TEST_F(MenuTest, ThumbnailsFollowTheSavedUnlocksAndALockedOneSaysWhy) {
  LevelDetails& levels = *root().levelDetails;
  levels.levels[1].locked = false;
  levels.levels[0].complete = true;
  ASSERT_TRUE(click(std::string(kMain) + "LevelsButton"));
  const std::string thumbs = "MenuCanvas/LevelSelect/Thumbnails/Content/Thumb";
  auto shown = [&](const std::string& path) {
    sp::SceneObject* o = sp::UiSystem::of(*engine).findByPath(path);
    return o && o->activeInHierarchy();
  };
  struct Row {
    int thumb;
    bool locked, cleared;
  };
  for (Row r : {Row{0, false, true}, Row{1, false, false}, Row{2, true, false}}) {
    SCOPED_TRACE(r.thumb);
    EXPECT_EQ(shown(thumbs + std::to_string(r.thumb) + "/Lock"), r.locked);
    EXPECT_EQ(shown(thumbs + std::to_string(r.thumb) + "/Cleared"), r.cleared);
  }
  ASSERT_TRUE(click(thumbs + "2"));
  frames();
  EXPECT_EQ(heading("OnScreenMessageInfo"), "LEVEL 3 IS LOCKED");
  EXPECT_EQ(ui().currentlySelectedThumb, 1);
  ASSERT_TRUE(click(thumbs + "1"));
  EXPECT_EQ(ui().currentlySelectedThumb, 2);
  // NEXT: the characters, and the chosen level is the one their NEXT plays.
  ASSERT_TRUE(click("MenuCanvas/LevelSelect/NextButton"));
  EXPECT_EQ(levels.selectedLevelNumer, 1);
  EXPECT_EQ(levels.selectedModeType, SelectedModeType::CAREER);
  EXPECT_EQ(ui().menuState, MainUIState::CharacterSelect);
}

TEST_F(MenuTest, TheSurvivalTileReadsOpenForTheDayOfItsVideo) {
  auto* timed = engine->findObjectOfType<ModeUnlocker>(true);
  ASSERT_NE(timed, nullptr);
  std::int64_t now = 1'800'000'000;
  timed->clock = [&now] { return now; };
  ASSERT_TRUE(click(std::string(kMain) + "ModesButton"));
  EXPECT_EQ(timed->lockCaption->text(), "LOCKED");
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/SurvivalVideoOffer"));
  seconds(1.2);  // the stand-in's video
  EXPECT_EQ(timed->lockCaption->text(), "OPEN\n24h 0m LEFT");
  now += 3600 + 60;
  seconds(1.1);
  EXPECT_EQ(timed->lockCaption->text(), "OPEN\n22h 59m LEFT");
  now += 23 * 3600;
  seconds(1.1);
  EXPECT_EQ(timed->lockCaption->text(), "LOCKED");
}

TEST_F(MenuTest, MissionsNextPlaysTheSelectedLevelInMissionMode) {
  ASSERT_TRUE(click(std::string(kMain) + "ModesButton"));
  frames();  // the mode buttons are bound as the screen starts
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/MissionButton"));
  ASSERT_TRUE(click("MenuCanvas/ModeScreen/NextButton"));
  frames(3);
  EXPECT_EQ(scene(), "Gameplay");
  EXPECT_EQ(root().GetCurrentMode(), static_cast<int>(SelectedModeType::MISSION));
}

TEST_F(MenuTest, TheDailyRewardSaysWhatItGaveAndTheCoinsShowAtOnce) {
  const int before = root().GetCurrentCoins();
  ASSERT_TRUE(click(std::string(kMain) + "DailyReward/DailyRewardButton"));
  frames();
  EXPECT_EQ(heading("OnScreenMessageInfo"), "DAILY REWARD: DAY 1");
  EXPECT_GT(root().GetCurrentCoins(), before);
  EXPECT_EQ(CoinsAndGemsUI::instance()->coinsText->text(),
            std::to_string(root().GetCurrentCoins()));
}

}  // namespace
