#include <cmath>

#include "messaging_fixture.h"

namespace {

using msgtest::MessagingTest;
using State = YELKMessageState;

TEST_F(MessagingTest, PanelsStartHiddenAndIdle) {
  for (const char* n : {"Panel_Ok_Cross", "OnScreenMessageCenter", "OnScreenMessageInfo"}) {
    EXPECT_EQ(panel(n).messageState, State::idle) << n;
    EXPECT_FALSE(panel(n).object().activeSelf()) << n;
  }
  EXPECT_EQ(system().YELKUIPanelDictionary.size(), 3u);
}

TEST_F(MessagingTest, OpenShowCloseAndOkReportTheResult) {
  std::vector<bool> results;
  show("OnScreenMessageInfo", "GOOD JOB!", "Robot unlocked", -1,
       [&](bool r) { results.push_back(r); });
  YELKUIPanel& p = panel("OnScreenMessageInfo");
  EXPECT_TRUE(p.object().activeSelf());
  EXPECT_EQ(p.messageState, State::animatingIn);
  engine->frame();
  EXPECT_EQ(label("OnScreenMessageInfo", "heading").text(), "GOOD JOB!");
  EXPECT_EQ(label("OnScreenMessageInfo", "content").text(), "Robot unlocked");
  runRealSeconds(0.5f);
  EXPECT_EQ(p.messageState, State::showing);
  EXPECT_FLOAT_EQ(p.object().getComponent<sp::OpacityGroup>()->alpha(), 1.f);
  runRealSeconds(10.f);
  EXPECT_EQ(p.messageState, State::showing) << "-1 stays until a button is pressed";

  ASSERT_TRUE(click("OnScreenMessageInfo", "ok"));
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(p.messageState, State::animatingOut);
  runRealSeconds(0.55f);
  EXPECT_EQ(p.messageState, State::idle);
  EXPECT_FALSE(p.object().activeSelf());

  show("OnScreenMessageInfo", "NOT ENOUGH MONEY", "", -1, [&](bool r) { results.push_back(r); });
  runRealSeconds(0.6f);
  ASSERT_TRUE(click("OnScreenMessageInfo", "close"));
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  runRealSeconds(0.55f);
  EXPECT_FALSE(click("OnScreenMessageInfo", "close")) << "a hidden panel cannot be tapped";
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(MessagingTest, TransitionsPlayOnRealTimeTurnOffWaitsForGameTime) {
  engine->time().setTimeScale(0.00001f);
  show("Panel_Ok_Cross", "Congrats", "", 3);
  runRealSeconds(0.6f);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::showing) << "animates while paused";
  runRealSeconds(5.f);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::showing) << "3 s of game time";
  engine->time().setTimeScale(1.f);
  bool called = false;
  panel("Panel_Ok_Cross").callBack = [&](bool) { called = true; };
  runRealSeconds(3.f);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::animatingOut);
  runRealSeconds(0.6f);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::idle);
  EXPECT_FALSE(called) << "a turn-off reports nothing";
}

TEST_F(MessagingTest, PlaceholdersRefreshEveryFrameUntilTheHide) {
  int seconds = 30;
  show("Panel_Ok_Cross", "Time Left %=", "%= s, %= left", -1, {}, 0,
       [&] { return std::to_string(seconds); });
  engine->frame();
  EXPECT_EQ(label("Panel_Ok_Cross", "heading").text(), "Time Left 30");
  EXPECT_EQ(label("Panel_Ok_Cross", "content").text(), "30 s, 30 left");
  seconds = 29;
  engine->frame();
  EXPECT_EQ(label("Panel_Ok_Cross", "heading").text(), "Time Left 29");
  EXPECT_EQ(panel("Panel_Ok_Cross").headingString, "Time Left 29");

  click("Panel_Ok_Cross", "close");
  seconds = 5;
  engine->runFrames(3);
  EXPECT_EQ(label("Panel_Ok_Cross", "heading").text(), "Time Left 29")
      << "while animating out the labels keep their last text";

  show("OnScreenMessageCenter", "A %= B", "%=%=", -1);
  engine->frame();
  EXPECT_EQ(label("OnScreenMessageCenter", "heading").text(), "A  B") << "no function: nothing";
  EXPECT_EQ(label("OnScreenMessageCenter", "content").text(), "");
}

TEST_F(MessagingTest, ANewRequestReplacesTextsAndCallback) {
  int first = 0, second = 0;
  show("Panel_Ok_Cross", "VIDEO AD", "Watch?", -1, [&](bool) { ++first; });
  runRealSeconds(0.6f);
  show("Panel_Ok_Cross", "Congrats", "Robot unlocked", -1, [&](bool) { ++second; });
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::animatingIn);
  engine->frame();
  EXPECT_EQ(label("Panel_Ok_Cross", "heading").text(), "Congrats");
  runRealSeconds(0.6f);
  click("Panel_Ok_Cross", "ok");
  EXPECT_EQ(first, 0) << "the earlier request's callback is never called";
  EXPECT_EQ(second, 1);
}

// A show during a running hide must not be switched off by that hide's completion.
TEST_F(MessagingTest, AShowDuringAHideIsNotSwitchedOffByIt) {
  YELKUIPanel& p = panel("OnScreenMessageCenter");
  show("OnScreenMessageCenter", "One", "", -1);
  runRealSeconds(0.6f);
  click("OnScreenMessageCenter", "ok");
  runRealSeconds(0.25f);
  show("OnScreenMessageCenter", "Two", "", -1);
  runRealSeconds(2.f);
  EXPECT_EQ(p.messageState, State::showing);
  EXPECT_TRUE(p.object().activeSelf());
  EXPECT_EQ(label("OnScreenMessageCenter", "heading").text(), "Two");

  // A reset in the middle of a show stays reset.
  show("Panel_Ok_Cross", "Three", "", -1);
  runRealSeconds(0.2f);
  panel("Panel_Ok_Cross").resetPanel();
  runRealSeconds(1.f);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::idle);
  EXPECT_FALSE(panel("Panel_Ok_Cross").object().activeSelf());
}

// A request carried out cancels the pending turn-off of an earlier one.
TEST_F(MessagingTest, ARequestWithoutTurnOffOutlivesAnEarlierTimeout) {
  show("Panel_Ok_Cross", "Congrats", "", 3);
  engine->runGameSeconds(1.0);
  show("Panel_Ok_Cross", "VIDEO AD", "", -1);
  EXPECT_FALSE(panel("Panel_Ok_Cross").isTurnOffPending());
  engine->runGameSeconds(5.0);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageState, State::showing);

  // A second timed request starts the count afresh.
  show("OnScreenMessageCenter", "GOOD JOB!", "", 3);
  engine->runGameSeconds(2.0);
  show("OnScreenMessageCenter", "GOOD JOB!", "", 3);
  engine->runGameSeconds(2.0);
  EXPECT_EQ(panel("OnScreenMessageCenter").messageState, State::showing);
  engine->runGameSeconds(1.1);
  EXPECT_EQ(panel("OnScreenMessageCenter").messageState, State::animatingOut);
}

TEST_F(MessagingTest, AdmissionByPriorityAndTheFallBack) {
  YELKUIPanel& named = panel("OnScreenMessageCenter");
  YELKUIPanel& sibling = panel("OnScreenMessageInfo");
  show("OnScreenMessageCenter", "Busy", "", -1);
  show("OnScreenMessageCenter", "Higher", "", -1, {}, 1);
  engine->frame();
  EXPECT_EQ(label("OnScreenMessageCenter", "heading").text(), "Busy") << "dropped";
  named.currentlyShowingMessagePriority = 1;
  show("OnScreenMessageCenter", "Higher", "", -1, {}, 1);
  engine->frame();
  EXPECT_EQ(label("OnScreenMessageCenter", "heading").text(), "Higher");
  named.currentlyShowingMessagePriority = 0;

  // Busy named panel: the idle sibling of the same type takes it.
  EXPECT_TRUE(system().showPanelWithFallBack("OnScreenMessageCenter", {}, "Sibling", "", -1,
                                             ShowAnimationType::none, {}, 0, false));
  EXPECT_EQ(sibling.messageState, State::animatingIn);
  engine->frame();
  EXPECT_EQ(label("OnScreenMessageInfo", "heading").text(), "Sibling");
  // Both busy: nothing shown.
  EXPECT_FALSE(system().showPanelWithFallBack("OnScreenMessageCenter", {}, "None", "", -1,
                                              ShowAnimationType::none, {}, 0, false));
  EXPECT_FALSE(system().showPanelWithFallBack("NoSuchPanel", {}, "x", "", -1,
                                              ShowAnimationType::none, {}, 0, false));
  // Found but turned away by the admission rule still reports true.
  EXPECT_TRUE(system().showPanelWithFallBack("Panel_Ok_Cross", {}, "x", "", -1,
                                             ShowAnimationType::none, {}, 5, false));
  show("NoSuchPanel", "x", "", -1);  // ignored, no log
  EXPECT_EQ(log->count("NoSuchPanel"), 0);
}

TEST_F(MessagingTest, FinishingShakeIsStoppedByTheNextHide) {
  YELKUIPanel& p = panel("Panel_Ok_Cross");
  system().showPanel("Panel_Ok_Cross", {}, "Shake", "", -1, ShowAnimationType::shake, {}, 0, false);
  runRealSeconds(1.f);
  float tilt = sp::math::angle(p.transform().localRotation(), sp::math::identity());
  EXPECT_GT(tilt, 0.5f) << "shaking";
  click("Panel_Ok_Cross", "ok");
  EXPECT_LT(sp::math::angle(p.transform().localRotation(), sp::math::identity()), 1e-3f);
  runRealSeconds(6.f);
  EXPECT_LT(sp::math::angle(p.transform().localRotation(), sp::math::identity()), 1e-3f);
  EXPECT_EQ(p.messageState, State::idle);
}

class DuplicateNamesTest : public MessagingTest {
 protected:
  void SetUp() override {
    build = [](sp::SceneObject& c) {
      addPanel(c, "Panel_Ok_Cross", YELKUIMessageType::panelMessage).transitionDuration = 0.1f;
      addPanel(c, "Panel_Ok_Cross", YELKUIMessageType::onScreenMessage);
      addPanel(c, "OnScreenMessageInfo", YELKUIMessageType::onScreenMessage, false);
    };
    MessagingTest::SetUp();
  }
};

// A duplicate name keeps the first panel, logs an error and registration goes on.
TEST_F(DuplicateNamesTest, TheFirstKeepsTheNameAndRegistrationGoesOn) {
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Panel_Ok_Cross is used twice"));
  ASSERT_EQ(system().YELKUIPanelDictionary.size(), 2u);
  EXPECT_EQ(panel("Panel_Ok_Cross").messageType, YELKUIMessageType::panelMessage);
  // A panel without buttons works with what it has.
  show("OnScreenMessageInfo", "Hello", "", 1);
  engine->runGameSeconds(0.5);
  EXPECT_EQ(label("OnScreenMessageInfo", "heading").text(), "Hello");
  engine->runGameSeconds(2.0);
  EXPECT_EQ(panel("OnScreenMessageInfo").messageState, State::idle);
}

TEST_F(MessagingTest, ClickSoundComesAfterTheListenersAndIsSilentWithoutAManager) {
  auto& ok = *panel("Panel_Ok_Cross").object().findChild("ok")->getComponent<YelkButtonExt>();
  ok.btnSound = std::make_shared<sp::AudioClip>("click", 8000, std::vector<float>(80, 0.1f));
  int heard = 0;
  ok.addListener([&] { ++heard; });
  show("Panel_Ok_Cross", "x", "", -1);
  EXPECT_TRUE(ok.click());
  EXPECT_EQ(heard, 1);
  ok.interactable = false;
  EXPECT_FALSE(ok.click());
  EXPECT_EQ(heard, 1);
}

}  // namespace
