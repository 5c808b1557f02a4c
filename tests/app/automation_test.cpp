// The automation library on a small scene: clicks by path, presses, axes, keys, schedules and
// quit conditions, driven through the same keys a headless run reads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/automation/actions.h"
#include "app/automation/automation.h"
#include "app/automation/keys.h"
#include "app/automation/quit_conditions.h"
#include "app/budget.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "test_support.h"

namespace {

using app::automation::Automation;

// A key and a quit condition registered the way a later file of the library registers its
// own: nothing central names them.
int extensionCalls = 0;
// The parser accepts just "1" and then schedules an action that bumps extensionCalls. The counter
// is shared with the quit condition below, so a test that uses either must reset it first.
const app::automation::KeyRegistration testKey{
    "auto.testCount", "auto.testCount=N  (tests only)",
    [](const std::string& value, Automation& a, std::string& error) {
      if (value != "1") {
        error = "only 1";
        return false;
      }
      a.schedule({}, "count", [](Automation&) {
        ++extensionCalls;
        return std::string();
      });
      return true;
    }};
// A parser answers NotMine to text it does not know, which leaves the text for other registered
// conditions. This one takes "counted" and holds once the action above has run.
const app::automation::QuitConditionRegistration testCondition{
    "counted  (tests only)", [](const std::string& value, Automation& a, std::string&) {
      if (value != "counted") return app::automation::QuitParse::NotMine;
      a.addQuitCondition(value, [](Automation&) { return extensionCalls > 0; });
      return app::automation::QuitParse::Added;
    }};

// Fixture with two empty scenes, "Test" loaded and "Other" waiting, and a canvas named Menu that
// the paths in the tests start from. Buttons made by button() share the counter `clicks`.
class AutomationTest : public sptest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine->addToBuildList("Test", [](sp::Scene&) {});
    engine->addToBuildList("Other", [](sp::Scene&) {});
    automation = &Automation::of(*engine);
    engine->loadSceneNow(0);
    // Menu is created after the load, so it belongs to the running engine and not to the scene's
    // builder; loading "Test" again does not build a new one.
    canvas = &engine->createObject("Menu");
    canvas->addComponent<sp::Canvas>();
  }
  // Reads the keys as a run does; false when they are malformed.
  bool configure(std::initializer_list<std::pair<const char*, const char*>> keys) {
    // The settings stay in the engine between calls, so a test that tries several sets of keys
    // needs a fresh engine for each.
    for (auto& [k, v] : keys) engine->settings().set(k, v);
    std::string error;
    bool ok = app::automation::configure(*automation, error);
    lastError = error;
    return ok;
  }
  // The image gives the rect something for a pointer to hit. Positions matter: rects are 100 wide,
  // so those at x = 200 and x = 400 stay clear of each other, while two at the same place overlap.
  sp::SceneObject& rect(sp::SceneObject& parent, const std::string& name, float x, float y) {
    sp::SceneObject& o = parent.createChild(name);
    o.addComponent<sp::UiRect>(100.f, 50.f);
    o.getComponent<sp::UiRect>()->setCanvasPosition({x, y});
    o.addComponent<sp::Image>();
    return o;
  }
  sp::Button& button(const std::string& name, float x = 200.f, float y = 200.f) {
    auto& b = rect(*canvas, name, x, y).addComponent<sp::Button>();
    b.addListener([this] { ++clicks; });
    return b;
  }
  sp::Input& input() { return sp::Input::of(*engine); }

  Automation* automation = nullptr;
  sp::SceneObject* canvas = nullptr;
  int clicks = 0;
  std::string lastError;
};

// A live match is one that is both visible and interactable. The table covers no match, one match
// that is not live, several live ones, several with none live, and a single live one beside a
// hidden one.
TEST_F(AutomationTest, AClickNeedsExactlyOneLiveButtonAndNamesWhatItFound) {
  struct Case {
    const char* name;
    std::function<void(AutomationTest&)> build;
    const char* found;  // empty: the click succeeds
  };
  const Case cases[] = {
      {"unknown", [](AutomationTest&) {}, "nothing at Menu/Ok"},
      {"hidden", [](AutomationTest& t) { t.button("Ok").object().setActive(false); },
       "hidden: Menu/Ok"},
      {"faded out",
       [](AutomationTest& t) {
         // Full transparency counts as hidden even though the object itself stays active.
         t.button("Ok").object().addComponent<sp::OpacityGroup>().setAlpha(0.f);
       },
       "hidden: Menu/Ok"},
      {"not interactable", [](AutomationTest& t) { t.button("Ok").interactable = false; },
       "not interactable: Menu/Ok"},
      {"not a button", [](AutomationTest& t) { t.rect(*t.canvas, "Ok", 50.f, 50.f); },
       "not interactable: Menu/Ok"},
      {"ambiguous",
       [](AutomationTest& t) {
         // Siblings may share a name, so one path can match two buttons; with both live the click
         // is refused instead of going to the first.
         t.button("Ok");
         t.button("Ok", 400.f);
       },
       "several live matches (2) at Menu/Ok"},
      {"none of two live",
       [](AutomationTest& t) {
         // With no live match the message counts the reasons: here one not interactable and one
         // hidden.
         t.button("Ok").interactable = false;
         t.button("Ok", 400.f).object().setActive(false);
       },
       "2 matches at Menu/Ok, none live (1 hidden, 1 not interactable)"},
      {"the only live one of two",
       [](AutomationTest& t) {
         // Dead matches are dropped before the count, so a hidden namesake does not make the path
         // ambiguous.
         t.button("Ok").object().setActive(false);
         t.button("Ok", 400.f);
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture for every row, since a failed click shuts the engine down and a setting
    // would carry over to the next one.
    TearDown();
    SetUp();
    c.build(*this);
    ASSERT_TRUE(configure({{"auto.click", "0.5:Menu/Ok"}}));
    // The click is due at 0.5 s, which is frame 30 at 1/60 s a frame; 40 frames leave some room.
    engine->runFrames(40);
    // The action is logged whether it succeeds or not.
    EXPECT_TRUE(log->contains("automation: click Menu/Ok"));
    if (*c.found) {
      EXPECT_TRUE(engine->isShutDown()) << "a failure ends the run";
      EXPECT_EQ(engine->app().exitStatus(), 3);
      EXPECT_TRUE(log->contains(sp::LogLevel::Error,
                                std::string("automation: FAILED click Menu/Ok: ") + c.found));
      EXPECT_EQ(clicks, 0);
    } else {
      EXPECT_FALSE(engine->isShutDown());
      EXPECT_EQ(clicks, 1);
      EXPECT_FALSE(automation->failed());
    }
  }
}

// The button is held through the pointer, so the test reads the named input the game would read
// and not the button itself.
TEST_F(AutomationTest, PressAndReleaseHoldAPointerDrivenButton) {
  auto& fire = rect(*canvas, "Fire", 300.f, 300.f).addComponent<sp::OnScreenButton>();
  fire.buttonName = "Fire";
  ASSERT_TRUE(configure({{"auto.press", "0.5:Menu/Fire=down;1:Menu/Fire=up"}}));
  int held = 0, downs = 0, ups = 0;
  for (int i = 0; i < 90; ++i) {
    engine->frame();
    // Each query adds 0 or 1 per frame: `held` counts the frames with the button down, `downs` and
    // `ups` count the edges. Down at 0.5 s and up at 1 s leave 30 frames between them.
    held += input().button("Fire");
    downs += input().buttonDown("Fire");
    ups += input().buttonUp("Fire");
  }
  EXPECT_FALSE(automation->failed());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(held, 30) << "held from the frame after the press to the release";
}

// A press goes to whatever lies on top at the target's centre, so a covered button must fail with
// the name of its cover and leave the input untouched.
TEST_F(AutomationTest, APressOnACoveredButtonFails) {
  rect(*canvas, "Fire", 300.f, 300.f).addComponent<sp::OnScreenButton>().buttonName = "Fire";
  rect(*canvas, "Cover", 300.f, 300.f).addComponent<sp::Button>();  // drawn on top
  ASSERT_TRUE(configure({{"auto.press", "0.1:Menu/Fire=down"}}));
  engine->runFrames(10);
  EXPECT_EQ(engine->app().exitStatus(), 3);
  EXPECT_TRUE(log->contains("Menu/Fire is covered at its centre by Menu/Cover"));
  EXPECT_FALSE(input().button("Fire"));
}

TEST_F(AutomationTest, AnAxisHeldForTwoSecondsReadsItsValueForTwoSeconds) {
  // Horizontal has a duration of 2 s and Vertical has none, which sets the timed hold against the
  // open one.
  ASSERT_TRUE(configure({{"auto.axis", "1:Horizontal=0.5,2;1:Vertical=-1"}}));
  int atValue = 0, vertical = 0;
  // 300 frames are 5 s. Both axes start after 60 frames; Horizontal ends 120 frames later, and
  // Vertical fills the remaining 240.
  for (int i = 0; i < 300; ++i) {
    engine->frame();
    atValue += input().axis("Horizontal") == 0.5f;
    vertical += input().axis("Vertical") == -1.f;
  }
  EXPECT_EQ(atValue, 120) << "2 s of 1/60 s frames";
  EXPECT_EQ(vertical, 240) << "held until changed: to the end";
  // When its time is over the axis goes back to zero and does not keep its last value.
  EXPECT_EQ(input().axis("Horizontal"), 0.f);
}

TEST_F(AutomationTest, AKeyIsDownForOneFrame) {
  // Two keys due at the same moment both go down, and "alpha1" shows that case does not matter in
  // key names.
  ASSERT_TRUE(configure({{"auto.key", "0.2:Escape;0.2:alpha1"}}));
  int down = 0, held = 0, digit = 0;
  for (int i = 0; i < 30; ++i) {
    engine->frame();
    down += input().keyDown(sp::Key::Escape);
    held += input().key(sp::Key::Escape);
    digit += input().keyDown(sp::Key::Alpha1);
  }
  EXPECT_EQ(down, 1);
  EXPECT_EQ(held, 1);
  EXPECT_EQ(digit, 1);
}

TEST_F(AutomationTest, SchedulesCountFromTheNthActivationOfAScene) {
  button("Ok");
  // The click is due 0.5 s after the second activation of the scene; "other" matches "Other"
  // regardless of case.
  ASSERT_TRUE(configure({{"auto.click", "other#2@0.5:Keep/Ok"}}));
  // The button lives in an object that survives loads.
  auto& keep = engine->createObject("Keep");
  keep.addComponent<sp::Canvas>();
  rect(keep, "Ok", 600.f, 600.f).addComponent<sp::Button>().addListener([this] { ++clicks; });
  engine->dontDestroyOnLoad(keep);
  engine->loadScene("Other");
  // One second in the first activation passes the 0.5 s offset, so a schedule that ignored #2
  // would have clicked by now.
  engine->runFrames(60);
  EXPECT_EQ(clicks, 0) << "the first activation does not count";
  engine->loadScene("Test");
  // Gives the load of "Test" time to happen, so that "Other" is entered anew and counts as
  // activation 2.
  engine->runFrames(2);
  engine->loadScene("Other");
  engine->runFrames(1);
  double second = *automation->activationTime("Other", 2);
  EXPECT_EQ(automation->activationCount("OTHER"), 2);
  // Steps frame by frame up to the due time and checks before each step that nothing has fired
  // early. The 1e-9 absorbs rounding in the summed frame times; without it the loop could run one
  // frame too many.
  while (engine->time().realtimeSinceStartup() < second + 0.5 - 1e-9) {
    EXPECT_EQ(clicks, 0);
    engine->frame();
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationTest, QuitOnASceneEndsTheRunAfterItsDelay) {
  ASSERT_TRUE(configure({{"auto.quitOn", "scene:other+0.5"}}));
  // Half a second in "Test" must not start the delay: it counts from the activation of "Other".
  engine->runFrames(30);
  EXPECT_TRUE(automation->waitingToQuit());
  engine->loadScene("Other");
  double asked = engine->time().realtimeSinceStartup();
  while (!engine->isShutDown() && engine->time().frameCount() < 200) engine->frame();
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_EQ(engine->app().exitStatus(), 0);
  // The expected time is the 0.5 s delay plus one frame for the load, with one frame of tolerance
  // either way.
  EXPECT_NEAR(engine->time().realtimeSinceStartup() - asked, 0.5 + 1.0 / 60, 1.0 / 60 + 1e-6);
  EXPECT_TRUE(log->contains("automation: quit on scene:other+0.5"));
}

// Neither row can be met in time: "Other" is never loaded, and the click is due at 5 s against a
// budget of 1 s. Such a run has to report what was left undone and not end as a success.
TEST_F(AutomationTest, ABudgetThatEndsBeforeTheQuitConditionOrActionsExitsTwo) {
  struct Case {
    const char* key;
    const char* value;
    const char* line;
  };
  const Case cases[] = {
      {"auto.quitOn", "scene:Other", "the budget ended before quitOn scene:Other"},
      {"auto.click", "5:Menu/Ok", "the budget ended before 1 scheduled actions not run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    button("Ok");
    ASSERT_TRUE(configure({{c.key, c.value}}));
    app::Options o;
    o.seconds = 1.0;
    app::Budget budget(o);
    while (!budget.afterFrame(*engine)) engine->frame();
    // Status 2 marks a budget that ran out, as distinct from 3 for a failed action.
    EXPECT_EQ(budget.finish(*engine), 2);
    EXPECT_TRUE(log->contains(sp::LogLevel::Error, c.line));
  }
}

// Each row breaks one part of the syntax: the time, the scene and its count, the target, the
// value, the quit condition or the key's own name. The expected text is a fragment, looked for
// anywhere in the message.
TEST_F(AutomationTest, MalformedKeysAreRefusedNamingTheKey) {
  struct Case {
    const char* key;
    const char* value;
    const char* error;
  };
  const Case cases[] = {
      {"auto.click", "Menu/Ok", "has no WHEN:"},
      {"auto.click", "soon:Menu/Ok", "is not a time"},
      {"auto.click", "-1:Menu/Ok", "is not a time"},
      {"auto.click", "Test#0@1:Menu/Ok", "whole number from 1"},
      {"auto.click", "@1:Menu/Ok", "names no scene"},
      {"auto.click", "1:", "names nothing"},
      {"auto.press", "1:Menu/Fire=sideways", "PATH=down or PATH=up"},
      {"auto.axis", "1:Horizontal=lots", "S:NAME=V or S:NAME=V,D"},
      {"auto.axis", "1:Horizontal=1,-2", "S:NAME=V or S:NAME=V,D"},
      {"auto.key", "1:Hyperspace", "names no key"},
      {"auto.quitOn", "scene:", "should be scene:NAME"},
      {"auto.quitOn", "scene:Test#x", "should be scene:NAME"},
      {"auto.quitOn", "scene:Test+later", "should be scene:NAME"},
      {"auto.quitOn", "scene:Nowhere", "no scene Nowhere"},
      {"auto.quitOn", "whenever", "no known quit condition"},
      {"auto.quitOn", "", "no condition given"},
      {"auto.clik", "1:Menu/Ok", "unknown automation key auto.clik"},
      {"ui.clicks", "bad entry", "cannot read \"bad entry\""},
      {"auto.testCount", "2", "auto.testCount: only 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    TearDown();
    SetUp();
    EXPECT_FALSE(configure({{c.key, c.value}}));
    EXPECT_NE(lastError.find(c.error), std::string::npos) << lastError;
  }
  // The table holds only text values, so the two cases below store other types directly and pass
  // no further keys to configure().
  TearDown();
  SetUp();
  engine->settings().set("auto.click", true);
  EXPECT_FALSE(configure({}));
  EXPECT_EQ(lastError, "auto.click takes a text value");
  // A number given with --set reads as JSON; the key sees its text.
  TearDown();
  SetUp();
  engine->settings().set("auto.click", 5);
  EXPECT_FALSE(configure({}));
  // The number 5 becomes the text "5", which has no colon and so fails like any entry without a
  // time.
  EXPECT_NE(lastError.find("has no WHEN:"), std::string::npos) << lastError;
}

// The shorthand puts the time last, as PATH@S, and here the part after # is a link's id, not an
// activation count.
TEST_F(AutomationTest, UiClicksIsAShorthandForClicksAndLinkTaps) {
  button("Play", 100.f, 100.f);
  sp::SceneObject& terms = rect(*canvas, "Terms", 600.f, 100.f);
  terms.addComponent<sp::Text>().setText("See <link=privacy>Privacy</link>");
  std::string tapped;
  terms.addComponent<sp::LinkText>().onLinkClicked.add([&](const std::string& n) { tapped = n; });
  ASSERT_TRUE(configure({{"ui.clicks", "Menu/Play@0.5; Menu/Terms#privacy@1"}}));
  engine->time().setTimeScale(0.00001f);  // menus may pause the game; clicks still come
  // Frame 29 is just short of 0.5 s, two more frames pass it, and 30 further ones pass the link's
  // 1 s. Almost no game time goes by, so the schedule must run on real time.
  engine->runFrames(29);
  EXPECT_EQ(clicks, 0);
  engine->runFrames(2);
  EXPECT_EQ(clicks, 1);
  engine->runFrames(30);
  // The listener gets the id from the link tag, not the visible word "Privacy".
  EXPECT_EQ(tapped, "privacy");
  EXPECT_FALSE(automation->failed());
}

TEST_F(AutomationTest, RegisteredKeysAndQuitConditionsTakePartWithoutACentralList) {
  // The counter outlives the fixture, so a value left by another test would satisfy the quit
  // condition at once.
  extensionCalls = 0;
  ASSERT_TRUE(configure({{"auto.testCount", "1"}, {"auto.quitOn", "counted"}}));
  // Three frames are enough for the action to run, the condition to see its count and the engine
  // to quit.
  engine->runFrames(3);
  EXPECT_EQ(extensionCalls, 1);
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_EQ(engine->app().exitStatus(), 0);
  bool listed = false;
  for (const auto& line : app::automation::helpLines())
    listed |= line.starts_with("auto.testCount");
  EXPECT_TRUE(listed) << "--help lists every registered key";
}

TEST_F(AutomationTest, PauseResumeAndQuitActions) {
  // Records each pause notice in order. `seen` must be set before the first notice, because it is
  // used without a check.
  struct Pauser : sp::Component {
    SP_COMPONENT(Pauser)
   public:
    std::vector<bool>* seen = nullptr;
    void onApplicationPause(bool p) override { seen->push_back(p); }
  };
  std::vector<bool> seen;  // the component goes with the quit
  engine->createObject("P").addComponent<Pauser>().seen = &seen;
  // These actions are scheduled directly, with no key to parse. The resume at 0.2 s falls inside
  // the pause begun at 0.1 s, so it also shows that schedules go on while the application is
  // paused.
  automation->schedule({0.1}, "pause",
                       [](Automation& a) { return app::automation::setPaused(a.engine(), true); });
  automation->schedule({0.2}, "resume",
                       [](Automation& a) { return app::automation::setPaused(a.engine(), false); });
  automation->schedule({0.3}, "quit 7",
                       [](Automation& a) { return app::automation::quit(a.engine(), 7); });
  engine->runFrames(40);
  // One notice per change: the quit adds no further pause or resume.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(engine->isShutDown());
  // The status given to quit() comes out unchanged, in contrast to the 0 of a quit condition.
  EXPECT_EQ(engine->app().exitStatus(), 7);
  EXPECT_TRUE(log->contains("automation: quit 7"));
}

}  // namespace
