// The level's screens: one panel at a time, the complete screen's typed numbers, the
// countdown panel and the objective pop-up's typing.
#include "level/level_fixture.h"
#include "level/screens/level_complete_ui.h"
#include "platform/input/input.h"

namespace leveltest {
namespace {

using Screens = LevelTest;

// The table pairs state numbers 0 to 7 with the panel each must show. Two panels serve two states:
// gamePlay answers to 1 and 5, levelComplete to 2 and 6. A number past the table, 8, must leave
// the last panel showing, so rateUsPanel stays up.
TEST_F(Screens, EachRequestLeavesExactlyOnePanelVisible) {
  loadLevel();
  auto* ui = UIManager::instance();
  const sp::Ref<sp::SceneObject>* panels[] = {&ui->pause,         &ui->gamePlay,
                                              &ui->levelComplete, &ui->levelFail,
                                              &ui->rewardedVideo, &ui->rateUsPanel};
  const char* expected[] = {"pause",         "gamePlay", "levelComplete", "levelFail",
                            "rewardedVideo", "gamePlay", "levelComplete", "rateUsPanel"};
  for (int s = 0; s <= 7; ++s) {
    SCOPED_TRACE(s);
    ui->UIHandler(static_cast<UIState>(s));
    int visible = 0;
    for (auto* p : panels) visible += (*p)->activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(ui->visiblePanel(), expected[s]);
  }
  ui->UIHandler(static_cast<UIState>(8));
  EXPECT_EQ(ui->visiblePanel(), "rateUsPanel");
}

TEST_F(Screens, TheCompleteScreenTypesSixNumbersOnRealTime) {
  // The second pass nearly stops game time, so typing that counted scaled seconds would show
  // almost nothing after these frames. The fixture is torn down and rebuilt in each pass, because
  // the counters, the sounds and the level must start afresh.
  for (float scale : {1.f, 0.00001f}) {
    SCOPED_TRACE(scale);
    TearDown();
    SetUp();
    loadLevel();
    lgm->totalEnemiesKilled = 4;  // kills 200
    lgm->totalCarsDestroyed = 3;  // mayhem 150
    lgm->totalKmDriven = 1234;    // drive 123, total + 12
    engine->time().setTimeScale(scale);
    auto* ui = UIManager::instance();
    ui->UIHandler(UIState::levelComplete);
    auto* lc = ui->levelComplete->getComponent<LevelCompleteUI>();
    ASSERT_NE(lc, nullptr);
    // A number takes about one second to type. After 30 frames, half of the three digits is 1.5,
    // which shows as two characters, and the next number has not begun.
    runFrames(30);
    EXPECT_EQ(lc->drive->text().size(), 2u);  // half of "123" typed
    EXPECT_EQ(lc->kills->text(), "");
    runFrames(31);
    EXPECT_EQ(lc->drive->text(), "123");
    EXPECT_EQ(cashSounds, 1);
    // The five remaining numbers follow one after another, each with its own cash sound. The total
    // is 200 + 150 + 12 = 362: it takes 12 for the distance, not the 123 shown as drive.
    runFrames(60 * 5 + 5);
    EXPECT_EQ(lc->kills->text(), "200");
    EXPECT_EQ(lc->drift->text(), "0");
    EXPECT_EQ(lc->mayhem->text(), "150");
    EXPECT_EQ(lc->fly->text(), "0");
    EXPECT_EQ(lc->total->text(), "362");
    EXPECT_EQ(cashSounds, 6);
    EXPECT_FALSE(lc->presenting());
    EXPECT_FALSE(lc->total->richText);
    // Shown again in the same level: the counters were read, so zeros.
    ui->UIHandler(UIState::gamePlay);
    // This state shows the same levelComplete panel again, which restarts the typing and adds six
    // more sounds to the first six.
    ui->UIHandler(UIState::levelCompleteVideoPanel);
    runFrames(60 * 6 + 10);
    EXPECT_EQ(lc->drive->text(), "0");
    EXPECT_EQ(lc->total->text(), "0");
    EXPECT_EQ(cashSounds, 12);
  }
}

TEST_F(Screens, TheCountdownPanelCountsThreeTwoOneOnRealTime) {
  loadLevel();
  LevelCompleteAdShowing* ad = nullptr;
  sp::SceneObject* panel = nullptr;
  sp::Text* text = nullptr;
  auto& holder = engine->createObject("Countdown");
  panel = &holder.createChild("LevelAd");
  // The panel starts hidden, so finding it active below proves that StartCountdown opened it.
  panel->setActive(false);
  text = &holder.createChild("Text").addComponent<sp::Text>();
  ad = &holder.addComponent<LevelCompleteAdShowing>();
  ad->LevelAd = panel;
  ad->showText = text;
  engine->time().setTimeScale(0.00001f);
  ad->StartCountdown();
  EXPECT_TRUE(panel->activeSelf());
  std::vector<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    // The text is read before the frame runs, so the first entry is what StartCountdown wrote at
    // once. Only changes are stored, which cuts 200 frames down to the three messages.
    if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
    runFrames(1);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Showing Ad After: 3", "Showing Ad After: 2",
                                            "Showing Ad After: 1"}));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Screens, ANewStatementReplacesTheOneBeingTyped) {
  loadLevel();
  auto* objective = ObjectiveManager::instance();
  objective->StartText("FIRST STATEMENT THAT IS LONG", "HEAD");
  runFrames(5);
  EXPECT_FALSE(objective->txt->text().empty());
  // Without a second argument the heading is left alone, so HEAD survives the new statement.
  objective->StartText("SECOND");
  EXPECT_EQ(objective->txt->text(), "S");  // cleared, then typing from the start
  EXPECT_EQ(objective->missionStatement->text(), "HEAD");
  runSeconds(0.5);
  EXPECT_EQ(objective->txt->text(), "SECOND");
  EXPECT_TRUE(objective->panel->activeSelf());
  clickOk();
  EXPECT_FALSE(objective->panel->activeSelf());
  EXPECT_TRUE(lgm->gameSettings.isObjectiveOkClicked);
  EXPECT_TRUE(lgm->isCallPending(LocalGameManager::kSpawnEnemies));
}

TEST_F(Screens, EscapePausesAndResumes) {
  loadLevel();
  auto& input = sp::Input::of(*engine);
  input.setKey(sp::Key::Escape, true);
  runFrames(1);
  // The key is released for a frame so that the next press counts as a new one.
  input.setKey(sp::Key::Escape, false);
  runFrames(1);
  EXPECT_EQ(screen(), "pause");
  input.setKey(sp::Key::Escape, true);
  runFrames(1);
  input.setKey(sp::Key::Escape, false);
  runFrames(1);
  EXPECT_EQ(screen(), "gamePlay");
  EXPECT_EQ(engine->time().timeScale(), 1.f);
}

}  // namespace
}  // namespace leveltest
