/*
 * Drives an Animator, a ClipPlayer and a TimelinePlayer with frames of chosen length and checks
 * their states, times and messages. The robot controller supplies parameters and transitions, and
 * a Listener on the same object records the events as strings. Parameters are set between frames
 * and act when step() runs the next one, whereas play() and crossFade() change the state at once.
 * A frame that enters a state through a transition does not advance its clip, so expected times
 * count from the following frame.
 */
#include <gtest/gtest.h>

#include "platform/anim/anim.h"
#include "platform/core/engine.h"
#include "platform/core/name_hash.h"
#include "test_support.h"

using namespace sp;

namespace {

// Hears animation events and runs the IK hook.
class Listener : public Component, public AnimatorIKHandler {
  SP_COMPONENT(Listener)
 public:
  // Events reach these handlers by name, so the strings must match those given to the clips, and
  // Footstep also the timeline marker.
  Listener() {
    onMessage("Footstep", &Listener::Footstep);
    onMessage("Hit", &Listener::Hit);
    onMessage("Fire", &Listener::Fire);
    onMessage("Done", &Listener::Done);
  }
  std::vector<std::string> heard;
  int ikCalls = 0;
  std::string ikSawState;
  // Lets a test change the animator from inside an event, while the events of that frame are still
  // being sent.
  std::function<void()> onHit;

  void Footstep() { heard.push_back("Footstep"); }
  void Hit(float power) {
    // The power is cut to a whole number, so 40.f is recorded as "Hit 40" and can be compared
    // exactly.
    heard.push_back("Hit " + std::to_string(static_cast<int>(power)));
    if (onHit) onHit();
  }
  void Fire() { heard.push_back("Fire"); }
  void Done() { heard.push_back("Done"); }
  // Records the state seen at the time of the call, which shows whether the hook runs before or
  // after the update. It sets only the right hand, leaving the left as a check that goals are kept
  // apart.
  void onAnimatorIK(Animator& a, int) override {
    ++ikCalls;
    ikSawState = a.currentState().name;
    a.setIKPosition(IKGoal::RightHand, {1, 2, 3});
    a.setIKPositionWeight(IKGoal::RightHand, 0.75f);
  }
};

AnimationClip clip(std::string name, float length, bool loop,
                   std::vector<AnimationEvent> events = {}) {
  return {std::move(name), length, loop, std::move(events)};
}

// Idle ⇄ Walk on a bool, Walk → Run on a float, any → Jump on a trigger, Jump → Idle at end,
// Idle → Attack on an int; Attack has a hit event at 0.5 s and goes back to Idle at its end.
std::shared_ptr<AnimatorController> robotController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Robot";
  c->addParameter("Walking", AnimatorParameterType::Bool)
      .addParameter("Speed", AnimatorParameterType::Float)
      .addParameter("Attack", AnimatorParameterType::Int)
      .addParameter("Jump", AnimatorParameterType::Trigger);
  c->addState("Idle", clip("idle", 2.f, true));
  c->addState("Walk", clip("walk", 1.f, true, {AnimationEvent::call(0.25f, "Footstep")}));
  c->addState("Run", clip("run", 0.5f, true));
  // The event sits exactly at the clip's end, 0.8 s, where the state is also left, so it covers
  // the case of an event and an exit falling together.
  c->addState("Jump", clip("jump", 0.8f, false, {AnimationEvent::call(0.8f, "Done")}));
  c->addState("Attack", clip("punch", 1.f, false, {AnimationEvent::withFloat(0.5f, "Hit", 40.f)}));
  c->addTransition("Idle", {"Walk", {AnimatorCondition::isTrue("Walking")}});
  // The last number is the length of the cross-fade, 0.25 s, which the first test watches begin
  // and finish.
  c->addTransition("Walk", {"Idle", {AnimatorCondition::isFalse("Walking")}, false, 1.f, 0.25f});
  c->addTransition("Walk", {"Run", {AnimatorCondition::greater("Speed", 5.f)}});
  c->addTransition("Run", {"Walk", {AnimatorCondition::less("Speed", 5.f)}});
  // An int is not used up as a trigger is. While Attack stays 1, each return to Idle can start the
  // punch again, so tests that go on past it set the value back to 0.
  c->addTransition("Idle", {"Attack", {AnimatorCondition::equals("Attack", 1)}});
  c->addTransitionAtEnd("Attack", "Idle");
  c->addTransitionAtEnd("Jump", "Idle");
  c->addAnyStateTransition({"Jump", {AnimatorCondition::isTrue("Jump")}});
  return c;
}

class AnimTest : public sptest::EngineTest {
 protected:
  Animator* animator = nullptr;
  Listener* listener = nullptr;
  // The base SetUp must come first, since loading the scene needs its engine. The scene owns both
  // components, and the raw pointers only borrow them.
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene([&](Scene& s) {
      auto& o = s.createObject("Robot");
      animator = &o.addComponent<Animator>(robotController());
      listener = &o.addComponent<Listener>();
    });
  }
  std::string state() const { return animator->currentState().name; }
  void step(float dt) { engine->frame(dt); }
};

TEST_F(AnimTest, TransitionsFollowBoolsFloatsIntsAndClipEnds) {
  EXPECT_EQ(state(), "Idle");
  step(0.1f);
  EXPECT_EQ(state(), "Idle");
  animator->setBool("Walking", true);
  // The frame only enters Walk. The next ones raise Speed to 6, above the limit of 5, to reach
  // Run, and lower it to 2 to come back.
  step(0.1f);
  EXPECT_EQ(state(), "Walk");
  animator->setFloat(nameHash("Speed"), 6.f);  // by hash
  step(0.1f);
  EXPECT_EQ(state(), "Run");
  animator->setFloat("Speed", 2.f);
  step(0.1f);
  EXPECT_EQ(state(), "Walk");
  animator->setBool("Walking", false);
  step(0.1f);
  EXPECT_EQ(state(), "Idle");
  EXPECT_TRUE(animator->isInTransition());  // a 0.25 s cross-fade from Walk
  EXPECT_EQ(animator->previousStateName(), "Walk");
  // 0.3 s is longer than the 0.25 s fade, so the blend has to be over.
  step(0.3f);
  EXPECT_FALSE(animator->isInTransition());
  animator->setInteger("Attack", 1);
  step(0.1f);
  EXPECT_EQ(state(), "Attack");
  // Cleared while the punch plays, otherwise Idle would lead straight back into Attack.
  animator->setInteger("Attack", 0);
  // The punch lasts 1 s, then back to Idle at its end.
  step(0.5f);
  EXPECT_EQ(state(), "Attack");
  // The frame that enters a state does not advance it.
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.5f, 1e-4f);
  step(0.5f);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTest, TriggerStaysSetUntilATransitionConsumesIt) {
  // The trigger is set while the animator is disabled, to show that it waits through a skipped
  // frame and still works once updates resume.
  animator->setEnabled(false);
  animator->setTrigger("Jump");
  step(0.1f);
  EXPECT_EQ(state(), "Idle") << "a disabled animator does not advance";
  EXPECT_TRUE(animator->isTriggerSet("Jump"));
  animator->setEnabled(true);
  step(0.1f);
  EXPECT_EQ(state(), "Jump");
  EXPECT_FALSE(animator->isTriggerSet("Jump"));  // consumed
  step(0.1f);
  EXPECT_EQ(state(), "Jump") << "a consumed trigger does not restart the jump";
  // The jump has already run 0.1 s, so this frame passes its end at 0.8 s. It must send Done and
  // also take the exit to Idle.
  step(1.0f);
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Done"}) << "event at the clip's end";
  // Reset before use: no jump.
  animator->setTrigger("Jump");
  animator->resetTrigger("Jump");
  step(0.1f);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimTest, EventsFireOnceWhenPassedEvenWithinOneFrame) {
  // Walking must be true here, because otherwise the transition back to Idle would leave Walk
  // before its event is reached.
  animator->setBool("Walking", true);
  animator->play("Walk");
  step(0.2f);
  EXPECT_TRUE(listener->heard.empty());
  step(0.1f);  // passes 0.25
  EXPECT_EQ(listener->heard.size(), 1u);
  // The clip goes from 0.3 s to 0.4 s. The long frame after it ends at 2.4 s, passing 1.25 and
  // 2.25, which raises the count from one to three.
  step(0.1f);
  EXPECT_EQ(listener->heard.size(), 1u);
  // One long frame passes the event in two more loops: it fires twice.
  step(2.0f);
  EXPECT_EQ(listener->heard.size(), 3u);
  // A one-shot with its event passed inside one frame.
  listener->heard.clear();
  animator->play(nameHash("Attack"));
  step(0.9f);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Hit 40"});
}

TEST_F(AnimTest, EventsOfAStateLeftEarlyNeverFire) {
  animator->setInteger("Attack", 1);
  // This frame enters Attack at time zero, and the next one takes it to 0.2 s, still short of the
  // hit at 0.5 s.
  step(0.1f);
  ASSERT_EQ(state(), "Attack");
  step(0.2f);
  animator->setTrigger("Jump");  // leaves the punch at 0.3 s, before its hit
  step(0.1f);
  ASSERT_EQ(state(), "Jump");
  // Needed before the long frame: the jump ends in Idle, and with Attack still at 1 a second punch
  // could begin and confuse the check.
  animator->setInteger("Attack", 0);
  step(2.0f);
  for (const auto& h : listener->heard) EXPECT_NE(h, "Hit 40");
  // A handler that changes the state stops the rest of that state's events.
  auto c = std::make_shared<AnimatorController>();
  c->addState("Combo", clip("combo", 1.f, false,
                            {AnimationEvent::withFloat(0.1f, "Hit", 1.f),
                             AnimationEvent::withFloat(0.2f, "Hit", 2.f)}));
  c->addState("Stagger", clip("stagger", 1.f, false));
  // The new controller starts in Combo, its first state, without a call to play().
  animator->setController(c);
  listener->heard.clear();
  listener->onHit = [this] { animator->play("Stagger"); };
  // The frame passes both events, at 0.1 s and 0.2 s. The first handler moves to Stagger, so the
  // second hit must be dropped although its time has passed.
  step(0.5f);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Hit 1"});
  EXPECT_EQ(state(), "Stagger");
}

TEST_F(AnimTest, PlayJumpsAndCrossFadeBlends) {
  // The second argument is a fraction of the clip, not seconds: 0.5 starts Run halfway through.
  EXPECT_TRUE(animator->play("Run", 0.5f));
  EXPECT_EQ(state(), "Run");
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.5f, 1e-5f);
  EXPECT_TRUE(animator->currentState().isName("Run"));
  // An unknown state returns false, logs the name and leaves the current state as it was.
  EXPECT_FALSE(animator->play("Fly"));
  EXPECT_TRUE(log->contains("no animator state \"Fly\""));
  EXPECT_EQ(state(), "Run");
  EXPECT_TRUE(animator->crossFade("Idle", 0.4f));
  EXPECT_TRUE(animator->isInTransition());
  // 0.2 s of a 0.4 s fade gives a progress of 0.5.
  step(0.2f);
  EXPECT_NEAR(animator->transitionProgress(), 0.5f, 1e-4f);
  step(0.3f);
  EXPECT_FALSE(animator->isInTransition());
  // Unknown parameters log once and read as zero.
  animator->setBool("Flying", true);
  animator->setBool("Flying", true);
  EXPECT_FALSE(animator->getBool("Flying"));
  EXPECT_EQ(log->count("no animator parameter \"Flying\""), 1);
}

TEST_F(AnimTest, InverseKinematicsHookRunsAfterEachUpdate) {
  animator->setBool("Walking", true);
  step(0.1f);
  EXPECT_EQ(listener->ikCalls, 1);
  EXPECT_EQ(listener->ikSawState, "Walk") << "the hook sees the state after the update";
  EXPECT_EQ(animator->getIKPosition(IKGoal::RightHand), Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(animator->getIKPositionWeight(IKGoal::RightHand), 0.75f);
  EXPECT_FLOAT_EQ(animator->getIKPositionWeight(IKGoal::LeftHand), 0.f);
  // With the animator disabled there is no update, so the hook stays silent and the count remains
  // 1.
  animator->setEnabled(false);
  step(0.1f);
  EXPECT_EQ(listener->ikCalls, 1);
}

TEST_F(AnimTest, ClipPlayerPlaysCrossFadesAndStopsAtTheEnd) {
  ClipPlayer* player = nullptr;
  Listener* l = nullptr;
  auto& o = engine->createObject("Turret");
  l = &o.addComponent<Listener>();
  player = &o.addComponent<ClipPlayer>();
  player->addClip(clip("Idle", 1.f, true));
  // An event at time 0 is easily lost by a test that looks only for times after the previous
  // position, so it has a check of its own.
  player->addClip(clip("Shoot", 0.5f, false, {AnimationEvent::call(0.f, "Fire")}));
  EXPECT_FALSE(player->isPlaying()) << "added after enabling: nothing to play yet";
  EXPECT_TRUE(player->play());  // the first clip is the default
  EXPECT_TRUE(player->isPlaying("Idle"));
  step(0.3f);
  // The new clip counts as the playing one from the start of the fade, while the old one is
  // reported only through fadingFrom().
  EXPECT_TRUE(player->crossFade("Shoot", 0.2f));
  EXPECT_EQ(player->fadingFrom(), "Idle");
  EXPECT_TRUE(player->isPlaying("Shoot"));
  step(0.1f);
  EXPECT_EQ(l->heard, std::vector<std::string>{"Fire"}) << "an event at time 0 fires";
  // Shoot reaches 0.6 s, past its 0.5 s length. It does not loop, so the player stops.
  step(0.5f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(player->play("Reload"));
  EXPECT_TRUE(log->contains("no clip \"Reload\""));
}

TEST_F(AnimTest, TimelinePlaysMarkersAndStops) {
  auto& o = engine->createObject("Intro");
  auto* l = &o.addComponent<Listener>();
  auto* t = &o.addComponent<TimelinePlayer>();
  t->duration = 2.0;
  // A marker can hold a message name, which is sent to the components on this object, or a
  // function to call, as below.
  t->addMarker(0.5, "Footstep");
  int calls = 0, stops = 0;
  t->addMarker(1.5, [&] { ++calls; });
  t->stopped.push_back([&] { ++stops; });
  step(0.6f);
  EXPECT_TRUE(l->heard.empty()) << "not playing yet";
  t->play();
  step(0.6f);
  EXPECT_EQ(l->heard.size(), 1u);
  EXPECT_NEAR(t->time(), 0.6, 1e-6);
  t->pause();
  // The paused second must not count, so the time stays at 0.6 and the next play() goes on from
  // there.
  step(1.0f);
  EXPECT_NEAR(t->time(), 0.6, 1e-6);
  t->play();
  // The time would reach 2.6 s, beyond the 2 s duration. The player stops, calls the stopped list
  // once and returns to zero.
  step(2.0f);  // passes the 1.5 marker and the end in one frame
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(t->time(), 0.0);
  // Looping passes the markers every round.
  t->wrapMode = TimelinePlayer::WrapMode::Loop;
  t->play();
  // 4.5 s is two full rounds of 2 s plus 0.5 s. The 1.5 s marker is passed twice, which takes
  // calls from 1 to 3.
  step(4.5f);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(t->isPlaying());
  EXPECT_NEAR(t->time(), 0.5, 1e-5);
}

}  // namespace
