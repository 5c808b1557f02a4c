/*
 * Covers the tween system: easing curves, game and real time, delays, loops, shakes, kills, target
 * lifetime and widget tweens. A test starts a tween, often with callbacks that capture locals by
 * reference, then steps the engine, sixty frames to a second, and looks at the value or the
 * target. Runs that should finish often get a frame or more beyond the tween's length, such as 61
 * for one second. Completions are counted, not just noted, where ending twice or completing on a
 * plain kill would be wrong.
 */
#include "platform/tween/tweens.h"

#include "platform/input/scripted_input.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui.h"
#include "test_support.h"

namespace {

class TweenTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene();
  }
  sp::SceneObject& obj(const std::string& name = "Box") { return engine->createObject(name); }
};

TEST_F(TweenTest, EasesAtChosenPoints) {
  // The expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutCubic
  // is 1 - 0.125 = 0.875, and InOutSine at 0.25 is (1 - cos(45 degrees)) / 2 = 0.14645.
  struct Case {
    sp::Ease ease;
    float t, expected;
  } cases[] = {
      {sp::Ease::Linear, 0.25f, 0.25f},       {sp::Ease::InOutSine, 0.5f, 0.5f},
      {sp::Ease::InOutSine, 0.25f, 0.14645f}, {sp::Ease::OutQuad, 0.5f, 0.75f},
      {sp::Ease::InQuad, 0.5f, 0.25f},        {sp::Ease::OutCubic, 0.5f, 0.875f},
      {sp::Ease::InOutQuad, 0.25f, 0.125f},   {sp::Ease::OutBounce, 1.f, 1.f},
      {sp::Ease::OutBack, 0.f, 0.f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sp::evaluateEase(c.ease, c.t), c.expected, 1e-4f)
        << sp::easeName(c.ease) << " at " << c.t;
  // Walks the enum by number, so it covers the eases up to OutBounce; one declared after it would
  // be left out.
  for (int e = 0; e <= static_cast<int>(sp::Ease::OutBounce); ++e) {
    EXPECT_FLOAT_EQ(sp::evaluateEase(static_cast<sp::Ease>(e), 0.f), 0.f);
    EXPECT_FLOAT_EQ(sp::evaluateEase(static_cast<sp::Ease>(e), 1.f), 1.f);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  float v = 0.f;
  sp::tween::value(0.f, 100.f, 1.f, [&](float x) { v = x; });
  engine->runFrames(30);
  // Thirty frames are half the second, where OutQuad gives 0.75 of 100; a linear tween would be at
  // 50.
  EXPECT_NEAR(v, 75.f, 0.5f);
}

TEST_F(TweenTest, GameTimeStandsStillWhenPausedRealTimeGoesOn) {
  // At this scale half a real second is 5 microseconds of game time, so b barely moves while a
  // runs on.
  engine->time().setTimeScale(0.00001f);
  auto& a = obj("A");
  auto& b = obj("B");
  bool realDone = false, gameDone = false;
  sp::tween::moveTo(a.transform(), {10.f, 0.f, 0.f}, 1.f)
      .setRealTime()
      .setEase(sp::Ease::Linear)
      .onComplete([&] { realDone = true; });
  sp::tween::moveTo(b.transform(), {10.f, 0.f, 0.f}, 1.f).onComplete([&] { gameDone = true; });
  engine->runFrames(30);
  EXPECT_NEAR(a.transform().position().x, 5.f, 0.01f);
  EXPECT_LT(b.transform().position().x, 0.01f);
  engine->runFrames(30);
  EXPECT_TRUE(realDone);
  EXPECT_FLOAT_EQ(a.transform().position().x, 10.f);
  EXPECT_FALSE(gameDone);
  engine->time().setTimeScale(1.f);
  engine->runFrames(61);
  EXPECT_TRUE(gameDone);
}

TEST_F(TweenTest, DelaysAndLoops) {
  // The times to look at count from the end of the delay. On the way back a yoyo loop runs from 1
  // to 0, so 1.5 s is the middle of the second loop; an even number of loops ends at the start, an
  // odd one at the end.
  struct Case {
    const char* what;
    int loops;
    sp::LoopType type;
    float seconds;   // when to look
    float expected;  // value then
    bool done;
  } cases[] = {
      {"restart x3, mid second loop", 3, sp::LoopType::Restart, 1.5f, 0.5f, false},
      {"restart x3, finished", 3, sp::LoopType::Restart, 3.1f, 1.f, true},
      {"yoyo x2, coming back", 2, sp::LoopType::Yoyo, 1.5f, 0.5f, false},
      {"yoyo x2, back at the start", 2, sp::LoopType::Yoyo, 2.1f, 0.f, true},
      {"yoyo x3, ends at the end", 3, sp::LoopType::Yoyo, 3.1f, 1.f, true},
      {"forever", -1, sp::LoopType::Restart, 10.25f, 0.25f, false},
  };
  for (const Case& c : cases) {
    // A new engine per case starts the clock at zero, which the arithmetic with time() below
    // needs, and leaves no tween from the case before.
    makeEngine();
    loadTestScene();
    // Lies outside 0 to 1, so it shows whether the setter ran during the delay.
    float v = -1.f;
    int completions = 0;
    sp::tween::value(0.f, 1.f, 1.f, [&](float x) { v = x; })
        .setEase(sp::Ease::Linear)
        .setDelay(0.5f)
        .setLoops(c.loops, c.type)
        .onComplete([&] { ++completions; });
    engine->runGameSeconds(0.45);
    EXPECT_EQ(v, -1.f) << c.what << ": still waiting for its delay";
    // Advances to an absolute time: for the first case 1.5 + 0.5 - 0.45, about 1.55 s more. The
    // tolerance of 0.02 allows for one frame, 1/60 = 0.0167.
    engine->runGameSeconds(c.seconds + 0.5 - engine->time().time());
    EXPECT_NEAR(v, c.expected, 0.02f) << c.what;
    EXPECT_EQ(completions, c.done ? 1 : 0) << c.what;
  }
}

TEST_F(TweenTest, ShakesEndWhereTheyStarted) {
  auto& o = obj();
  o.transform().setLocalPosition({5.f, 6.f, 0.f});
  o.transform().setLocalEulerAngles({0.f, 0.f, 10.f});
  o.transform().setLocalScale(sp::Vec3(2.f));
  sp::Quat rot0 = o.transform().localRotation();
  float maxZ = 0.f, maxX = 0.f, maxS = 0.f;
  // The three shakes share one transform but act on different parts of it, each recording its
  // largest distance from the start. Without those maxima a shake that did nothing would pass the
  // final checks.
  sp::tween::shakeRotation(o.transform(), 1.f, {0.f, 0.f, 20.f}, 50, 20.f, true).onUpdate([&] {
    maxZ = std::max(maxZ, sp::math::angle(o.transform().localRotation(), rot0));
  });
  sp::tween::shakePosition(o.transform(), 1.f, sp::Vec3(10.f), 5, 0.f, false, false).onUpdate([&] {
    maxX = std::max(maxX, std::fabs(o.transform().localPosition().x - 5.f));
  });
  sp::tween::shakeScale(o.transform(), 1.f, {0.1f, 0.1f, 0.f}, 5, 0.f, false).onUpdate([&] {
    maxS = std::max(maxS, std::fabs(o.transform().localScale().x - 2.f));
  });
  engine->runFrames(61);
  EXPECT_GT(maxZ, 5.f) << "it did shake";
  EXPECT_LE(maxZ, 20.5f);
  EXPECT_GT(maxX, 5.f);
  EXPECT_LE(maxX, 10.01f);
  EXPECT_GT(maxS, 0.05f);
  EXPECT_LT(sp::math::angle(o.transform().localRotation(), rot0), 0.01f);
  EXPECT_TRUE(sp::math::approx(o.transform().localPosition(), {5.f, 6.f, 0.f}));
  EXPECT_TRUE(sp::math::approx(o.transform().localScale(), sp::Vec3(2.f)));
  EXPECT_EQ(sp::tween::activeCount(), 0);
}

TEST_F(TweenTest, KillFromInsideItsOwnUpdate) {
  float v = 0.f;
  int completions = 0, updates = 0;
  sp::Tween t = sp::tween::value(0.f, 1.f, 1.f, [&](float x) { v = x; });
  t.onUpdate([&] {
     // The callback kills through the captured handle, so t has to outlive the frames below.
     // Seventy frames are more than the tween's sixty, so only the kill explains ten updates.
     if (++updates == 10) t.kill();
   }).onComplete([&] { ++completions; });
  engine->runFrames(70);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_LT(v, 1.f) << "killed where it stood";
  EXPECT_FALSE(t.isActive());

  // Killing with completion from the update completes exactly once, at the end value.
  updates = 0;
  sp::Tween u = sp::tween::value(0.f, 1.f, 1.f, [&](float x) { v = x; });
  u.onUpdate([&] {
     if (++updates == 5) u.kill(true);
   }).onComplete([&] { ++completions; });
  engine->runFrames(70);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(v, 1.f);
  u.kill(true);
  EXPECT_EQ(completions, 1) << "a finished tween ignores kills";
}

TEST_F(TweenTest, ATweenEndsWithItsTargetAndRunsOnWhileItIsInactive) {
  auto& gone = obj("Gone");
  auto& hidden = obj("Hidden");
  int completions = 0;
  sp::tween::scaleTo(gone.transform(), 3.f, 1.f).onComplete([&] { ++completions; });
  sp::tween::scaleTo(hidden.transform(), 3.f, 1.f).onComplete([&] { ++completions; });
  hidden.setActive(false);
  engine->runFrames(10);
  engine->destroy(gone);
  engine->runFrames(60);
  EXPECT_EQ(completions, 1) << "only the inactive object's tween completed";
  EXPECT_FLOAT_EQ(hidden.transform().localScale().x, 3.f);

  // Finishing a tween whose target went at the end of the last frame finishes nothing.
  auto& late = obj("Late");
  sp::Tween lateTween =
      sp::tween::scaleTo(late.transform(), 3.f, 1.f).onComplete([&] { ++completions; });
  engine->frame();
  // The frame after destroy() removes the object, so kill(true) finds no target: it must not call
  // onComplete, and completions stays at 1.
  engine->destroy(late);
  engine->frame();
  lateTween.kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(lateTween.isActive());

  // A scene load takes the tweens of its objects with it.
  auto& again = obj("Again");
  sp::tween::scaleTo(again.transform(), 3.f, 1.f).onComplete([&] { ++completions; });
  engine->frame();
  engine->loadScene("Test");
  engine->runFrames(70);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(sp::tween::activeCount(), 0);
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfAnObject) {
  auto& o = obj();
  auto& other = obj("Other");
  int completions = 0;
  sp::tween::scaleTo(o.transform(), 2.f, 1.f).onComplete([&] { ++completions; });
  sp::tween::moveTo(o.transform(), sp::Vec3(1.f), 1.f).onComplete([&] { ++completions; });
  sp::tween::moveTo(other.transform(), sp::Vec3(1.f), 1.f);
  // killAll() returns how many tweens it ended. They end as with a plain kill, without completing,
  // and the tween of the other object goes on.
  EXPECT_EQ(sp::tween::killAll(o), 2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(sp::tween::activeCount(), 1);
}

TEST_F(TweenTest, WidgetTweensMoveFadeFillAndScroll) {
  auto& canvasObj = obj("Canvas");
  canvasObj.addComponent<sp::Canvas>();
  auto& panel = canvasObj.createChild("Panel");
  auto& rect = panel.addComponent<sp::UiRect>(100.f, 100.f);
  auto& group = panel.addComponent<sp::OpacityGroup>();
  auto& img = panel.addComponent<sp::Image>();
  auto& viewObj = canvasObj.createChild("View");
  viewObj.addComponent<sp::UiRect>(100.f, 100.f);
  auto& view = viewObj.addComponent<sp::ScrollView>();
  int notices = 0;
  view.onValueChanged.add([&](sp::Vec2) { ++notices; });

  img.setFillAmount(0.f);
  group.setAlpha(0.f);
  bool snappedEveryStep = true;
  // Snapping rounds each step to whole units, so the target 333.3 is reached as 333. The flag is
  // joined with &&, so one step off the grid is remembered to the end.
  sp::tween::moveTo(rect, {333.3f, 10.f}, 0.5f, true).onUpdate([&] {
    sp::Vec2 p = rect.canvasPosition();
    snappedEveryStep = snappedEveryStep && p.x == std::round(p.x);
  });
  sp::tween::fadeTo(group, 1.f, 0.5f);
  sp::tween::fillTo(img, 2.f, 0.5f);
  sp::tween::scrollVerticalTo(view, 0.f, 0.5f);
  // Half a second is thirty frames, plus one to finish. The scroll view should report nearly each
  // of those steps, hence at least 25 notices.
  engine->runFrames(31);
  EXPECT_TRUE(snappedEveryStep);
  EXPECT_FLOAT_EQ(rect.canvasPosition().x, 333.f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1.f) << "fill stays clamped";
  EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.f);
  EXPECT_GE(notices, 25) << "a tween's steps are changes like any other";
}

// The first tween of a run can be made by a click inside the widget pass; the tween system
// then joins the frame while the systems are being run.
TEST_F(TweenTest, FirstTweenMadeByAClickDuringTheFrame) {
  // Nothing may have made a tween yet; otherwise the system would exist already and the case under
  // test would not arise.
  ASSERT_EQ(engine->system<sp::Tweens>(), nullptr);
  auto& canvasObj = obj("Canvas");
  canvasObj.addComponent<sp::Canvas>();
  auto& b = canvasObj.createChild("B");
  b.addComponent<sp::UiRect>(100.f, 100.f).setCanvasPosition({50.f, 50.f});
  b.addComponent<sp::Image>();
  bool done = false;
  b.addComponent<sp::Button>().addListener(
      [&] { sp::tween::scaleTo(b.transform(), 2.f, 0.1f).onComplete([&] { done = true; }); });
  sp::Input::of(*engine).scripted().tap({50.f, 50.f});
  // Room for the tap to become a click, then for the six frames of the 0.1 s tween.
  engine->runFrames(12);
  EXPECT_TRUE(done);
}

}  // namespace
