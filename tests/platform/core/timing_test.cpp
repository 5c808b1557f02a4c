/*
 * Runs the engine frame by frame and checks when scheduled calls fire, how the time scale slows
 * them and how many physics steps result. A Timed component schedules named calls on itself and
 * records the frame and game time of each Fire; the tests advance the engine by frames or game
 * seconds and compare those records. The fixture puts one such component in a scene and runs a
 * frame before the test body starts. The arithmetic rests on frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "test_support.h"

namespace {

class Timed : public sp::Component {
  SP_COMPONENT(Timed)
 public:
  std::vector<std::int64_t> fired;  // frame numbers
  std::vector<double> times;
  void Fire() {
    // Both lists grow together, so entry i of each describes the same call.
    fired.push_back(engine().time().frameCount());
    times.push_back(engine().time().time());
  }
  int repeats = 0;
  void Repeat() {
    // The third run cancels the call from inside itself, so the scheduler has to cope with losing
    // the call it is running.
    if (++repeats == 3) cancelCall("Repeat");
  }
  void Reschedule() {
    Fire();
    callLater("Fire", 0.f, &Timed::Fire);
  }
};

class Timing : public sptest::EngineTest {
 protected:
  Timed* t = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene([this](sp::Scene& s) { t = &s.createObject("T").addComponent<Timed>(); });
    engine->frame();
  }
};

TEST_F(Timing, ZeroDelayRunsNextFrameAndDelaysCountGameTime) {
  // Read before the frame runs, so a call fired in the next frame records f0 + 1.
  auto f0 = engine->time().frameCount();
  t->callLater("Fire", 0.f, &Timed::Fire);
  // Sharing a name does not merge the calls: this one neither replaces nor cancels the one above.
  t->callLater("Fire", 0.5f, &Timed::Fire);
  EXPECT_TRUE(t->isCallPending("Fire"));
  engine->frame();
  ASSERT_EQ(t->fired.size(), 1u);
  EXPECT_EQ(t->fired[0], f0 + 1);
  engine->runGameSeconds(0.5);
  ASSERT_EQ(t->fired.size(), 2u);
  EXPECT_FALSE(t->isCallPending("Fire"));
}

TEST_F(Timing, CallsStandStillAtTinyTimeScaleAndResumeAfter) {
  t->callLater("Fire", 1.f, &Timed::Fire);
  // At this scale 600 frames add 10 × 0.00001 = 0.0001 game seconds, far short of the 1 second
  // delay.
  engine->time().setTimeScale(0.00001f);
  engine->runFrames(600);  // ten real seconds
  EXPECT_TRUE(t->fired.empty());
  engine->time().setTimeScale(1.f);
  engine->runFrames(61);
  EXPECT_EQ(t->fired.size(), 1u);
}

TEST_F(Timing, CallsSurviveDeactivationAndDisableButDieWithTheComponent) {
  t->callLater("Fire", 0.1f, &Timed::Fire);
  t->setEnabled(false);
  t->object().setActive(false);
  engine->runGameSeconds(0.2);
  EXPECT_EQ(t->fired.size(), 1u);
  t->object().setActive(true);
  int afterDeath = 0;
  // The count lives outside the component, so it can still be read after t is destroyed.
  t->callLater("Late", 0.1f, [&afterDeath] { ++afterDeath; });
  engine->destroy(*t);
  engine->runGameSeconds(0.3);
  EXPECT_EQ(afterDeath, 0);
}

TEST_F(Timing, RepeatingCallKeepsPhaseAndMayCancelItself) {
  // Due at 0.1, 0.35 and 0.6 seconds; without the cancel in Repeat, two seconds would hold eight
  // runs.
  t->callRepeating("Repeat", 0.1f, 0.25f, &Timed::Repeat);
  engine->runGameSeconds(2.0);
  EXPECT_EQ(t->repeats, 3);
  EXPECT_FALSE(t->isCallPending("Repeat"));
}

TEST_F(Timing, RepeatingCallFiresOnItsGrid) {
  t->callRepeating("Fire", 0.5f, 0.5f, &Timed::Fire);
  // Due at 0.5, 1.0, 1.5 and 2.0; the extra 0.01 keeps rounding from losing the fourth.
  engine->runGameSeconds(2.01);
  ASSERT_EQ(t->times.size(), 4u);
  // A time may lie up to two frames past its grid point: the first is accepted from 0.5 to about
  // 0.533. The allowance does not grow with i, so accumulating drift would fail.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(t->times[i], 0.5 * (i + 1) + 1.0 / 60, 1.0 / 60 + 1e-6);
}

TEST_F(Timing, CallScheduledDuringAPassRunsInALaterPass) {
  t->callLater("Reschedule", 0.f, &Timed::Reschedule);
  engine->frame();
  engine->frame();
  ASSERT_EQ(t->fired.size(), 2u);
  EXPECT_EQ(t->fired[1], t->fired[0] + 1);
}

TEST_F(Timing, CancelByNameAndCancelAll) {
  t->callLater("Fire", 0.1f, &Timed::Fire);
  t->callLater("Fire", 0.2f, &Timed::Fire);
  t->callLater("Other", 0.1f, &Timed::Fire);
  // Removes both calls named Fire. The call named Other runs the same method and stays, so the
  // name is what is matched.
  t->cancelCall("Fire");
  EXPECT_FALSE(t->isCallPending("Fire"));
  EXPECT_TRUE(t->isCallPending("Other"));
  t->cancelAllCalls();
  EXPECT_FALSE(t->isAnyCallPending());
  engine->runGameSeconds(0.5);
  EXPECT_TRUE(t->fired.empty());
}

TEST_F(Timing, ClockAdvancesByFrameTimesScale) {
  double before = engine->time().time();
  double realBefore = engine->time().realtimeSinceStartup();
  engine->time().setTimeScale(0.5f);
  engine->runFrames(60);
  EXPECT_NEAR(engine->time().time() - before, 0.5, 1e-6);
  EXPECT_NEAR(engine->time().realtimeSinceStartup() - realBefore, 1.0, 1e-6);
}

TEST_F(Timing, PhysicsStepsFollowScaledTimeAndReadTheStepLength) {
  struct Stepper : sp::Component {
    SP_COMPONENT(Stepper)
   public:
    int steps = 0;
    float dt = 0;
    void onPhysicsStep() override {
      ++steps;
      // Inside a physics step deltaTime() reads the step length, 0.02, and not the frame's 1/60.
      dt = engine().time().deltaTime();
    }
  };
  auto& s = t->object().addComponent<Stepper>();
  engine->frame();  // start
  // Drops any steps taken in the starting frame, so that only the next 60 frames count.
  s.steps = 0;
  engine->runFrames(60);
  // One game second at 0.02 per step gives 50 steps; time carried over between frames may shift
  // that by one.
  EXPECT_NEAR(s.steps, 50, 1);
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  engine->time().setTimeScale(0.00001f);
  s.steps = 0;
  engine->runFrames(600);
  EXPECT_EQ(s.steps, 0);
}

}  // namespace

// Each component keeps count of its pending calls (queries skip the list when it has none):
// the count must follow every way a call ends, and never go below what is really pending.
TEST_F(Timing, PendingCallsAreCountedThroughFiringCancellingAndRepeating) {
  Timed* other = nullptr;
  // From here t points at this scene's component instead of the one made in SetUp().
  loadTestScene([&](sp::Scene& s) {
    t = &s.createObject("T").addComponent<Timed>();
    other = &s.createObject("Other").addComponent<Timed>();
  });
  engine->frame();
  // Five seconds outlast the roughly 0.73 game seconds that run before this call is checked again.
  other->callLater("Fire", 5.f, &Timed::Fire);

  t->callLater("Fire", 0.f, &Timed::Fire);
  EXPECT_TRUE(t->isAnyCallPending());
  engine->frame();
  EXPECT_EQ(t->fired.size(), 1u);
  EXPECT_FALSE(t->isAnyCallPending()) << "a call made once ends when it fires";

  t->callRepeating("Repeat", 0.f, 0.05f, &Timed::Repeat);
  engine->runGameSeconds(0.5);
  EXPECT_EQ(t->repeats, 3);
  EXPECT_FALSE(t->isAnyCallPending()) << "a repeating call that cancels itself";

  t->callLater("A", 1.f, &Timed::Fire);
  t->callLater("B", 1.f, &Timed::Fire);
  t->cancelCall("A");
  t->cancelCall("A");  // nothing left by that name: the count stays
  EXPECT_TRUE(t->isAnyCallPending());
  EXPECT_TRUE(t->isCallPending("B"));
  t->cancelCall("B");
  EXPECT_FALSE(t->isAnyCallPending());

  t->callRepeating("Fire", 0.f, 0.1f, &Timed::Fire);
  t->cancelAllCalls();
  t->cancelAllCalls();
  EXPECT_FALSE(t->isAnyCallPending());
  t->callLater("Fire", 0.1f, &Timed::Fire);
  EXPECT_TRUE(t->isCallPending("Fire")) << "counted again after cancelling";
  // fired already holds an earlier entry, so the check is relative to this count.
  std::size_t before = t->fired.size();
  engine->runGameSeconds(0.2);
  EXPECT_EQ(t->fired.size(), before + 1);

  // The other component's call is untouched by all of this, and by t going.
  t->callLater("Fire", 1.f, &Timed::Fire);
  engine->destroy(*t);
  engine->frame();
  EXPECT_TRUE(other->isCallPending("Fire"));
  engine->runGameSeconds(5.5);
  EXPECT_EQ(other->fired.size(), 1u);
  EXPECT_FALSE(other->isAnyCallPending());
}
