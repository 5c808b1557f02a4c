/*
 * Tests routines, coroutines owned by a component that suspend on waits and are resumed by later
 * frames. Runner notes each step with its frame and time, so tests can tell both the order and the
 * moment of every resume. Starting a routine runs it at once up to its first wait; after that only
 * frames move it on. Handles are used to stop a routine or ask whether it still runs, including
 * while many others come and go.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

class Runner : public sp::Component {
  SP_COMPONENT(Runner)
 public:
  std::vector<std::string> steps;
  std::vector<std::int64_t> frames;
  std::vector<double> times;
  bool flag = false;

  // The three lists grow together, so one index describes the same step in each.
  void mark(const std::string& s) {
    steps.push_back(s);
    frames.push_back(engine().time().frameCount());
    times.push_back(engine().time().time());
  }
  sp::Routine waits() {
    mark("begin");
    co_await sp::wait(0.001);  // shorter than a frame: one frame
    mark("tiny");
    co_await sp::wait(0.5);
    mark("half");
    co_await sp::nextFrame();
    mark("next");
    // The condition is kept while the routine is suspended; it reads flag through this, so it sees
    // later changes.
    co_await sp::waitUntil([this] { return flag; });
    mark("flag");
  }
  sp::Routine child() {
    mark("child-begin");
    co_await sp::wait(0.1);
    mark("child-end");
  }
  sp::Routine parent() {
    mark("parent-begin");
    // Awaiting a routine suspends this one until the child has finished.
    co_await child();
    mark("parent-end");
  }
  sp::Routine failingChild() {
    co_await sp::nextFrame();
    throw std::runtime_error("child broke");
  }
  sp::Routine failingParent() {
    // The child's exception ends this routine too, so the mark below must never appear.
    co_await failingChild();
    mark("unreachable");
  }
  sp::Routine real(double s) {
    co_await sp::waitReal(s);
    mark("real");
  }
  // A wait built by a helper may own what it watches.
  static sp::WaitAwaiter untilSet(std::shared_ptr<bool> f) {
    // Capturing by value shares ownership, so the flag stays alive after this helper returns.
    return sp::waitUntilFn([f] { return *f; });
  }
  sp::Routine owned(std::shared_ptr<bool> f) {
    co_await untilSet(f);
    mark("owned");
  }
  sp::Routine forever() {
    for (;;) {
      co_await sp::nextFrame();
      mark("tick");
    }
  }
};

class Routines : public sptest::EngineTest {
 protected:
  Runner* r = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    loadTestScene([this](sp::Scene& s) { r = &s.createObject("R").addComponent<Runner>(); });
    // One frame up front lets the component start before a test begins counting.
    engine->frame();
  }
};

TEST_F(Routines, WaitsResumeInLaterFrames) {
  auto f0 = engine->time().frameCount();
  r->startRoutine(r->waits());
  // "begin" is already there with no frame stepped, as the routine runs to its first wait inside
  // startRoutine.
  ASSERT_EQ(r->steps, (std::vector<std::string>{"begin"}));
  engine->frame();
  EXPECT_EQ(r->steps.back(), "tiny");
  EXPECT_EQ(r->frames.back(), f0 + 1);
  engine->runGameSeconds(0.45);
  EXPECT_EQ(r->steps.back(), "tiny");
  // The guard limits the wait to ten frames, so a routine that never wakes fails the next check
  // instead of hanging.
  int guard = 0;
  while (r->steps.back() != "half" && guard++ < 10) engine->frame();
  ASSERT_EQ(r->steps.back(), "half");
  // Index 1 is "tiny" and 2 is "half". A wait ends on a frame boundary, so it may be off by up to
  // one frame of 1/60 s.
  EXPECT_NEAR(r->times[2] - r->times[1], 0.5, 1.0 / 60 + 1e-9);
  engine->frame();
  EXPECT_EQ(r->steps.back(), "next");
  // The condition is false throughout, so five more frames must not resume it.
  engine->runFrames(5);
  EXPECT_EQ(r->steps.back(), "next");
  r->flag = true;
  engine->frame();
  EXPECT_EQ(r->steps.back(), "flag");
}

TEST_F(Routines, HelperBuiltWaitMayOwnItsState) {
  auto f = std::make_shared<bool>(false);
  r->startRoutine(r->owned(f));
  engine->runFrames(2);
  EXPECT_TRUE(r->steps.empty());
  *f = true;
  engine->frame();
  EXPECT_EQ(r->steps, std::vector<std::string>{"owned"});
}

TEST_F(Routines, NestedRoutineResumesItsParent) {
  r->startRoutine(r->parent());
  // 0.2 s is enough for the child's 0.1 s wait and for the parent to continue afterwards.
  engine->runGameSeconds(0.2);
  EXPECT_EQ(r->steps,
            (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineAndItsWaitingParent) {
  auto h = r->startRoutine(r->failingParent());
  engine->runFrames(3);
  EXPECT_TRUE(r->steps.empty());
  EXPECT_FALSE(r->isRoutineRunning(h));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "child broke"));
}

TEST_F(Routines, RealTimeWaitTakesTheSameFramesAtTinyTimeScale) {
  auto framesFor = [&](float scale) {
    r->steps.clear();
    engine->time().setTimeScale(scale);
    // Frames are counted from here, so the second run is not affected by those the first one used.
    auto f0 = engine->time().frameCount();
    r->startRoutine(r->real(1.0));
    int guard = 0;
    while (r->steps.empty() && guard++ < 1000) engine->frame();
    return engine->time().frameCount() - f0;
  };
  auto atOne = framesFor(1.f);
  auto atTiny = framesFor(0.00001f);
  EXPECT_EQ(atOne, atTiny);
  // One real second takes about 60 frames, whatever the time scale.
  EXPECT_NEAR(static_cast<double>(atOne), 60.0, 1.0);
}

TEST_F(Routines, GameTimeWaitStandsStillAtTinyTimeScale) {
  // Runs up to the wait before the scale changes, so "child-begin" is already recorded.
  r->startRoutine(r->child());
  engine->time().setTimeScale(0.00001f);
  // 300 frames are about 5 s of real time but only 0.00005 s of game time, far below the 0.1 s
  // wait.
  engine->runFrames(300);
  EXPECT_EQ(r->steps.back(), "child-begin");
}

struct StopCase {
  const char* name;
  std::function<void(Runner&, sp::RoutineHandle&)> stop;
};

TEST_F(Routines, StopsWithHandleDeactivationAndDestroy) {
  std::vector<StopCase> cases = {
      {"handle", [](Runner& r, sp::RoutineHandle& h) { r.stopRoutine(h); }},
      {"all", [](Runner& r, sp::RoutineHandle&) { r.stopAllRoutines(); }},
      {"deactivate", [](Runner& r, sp::RoutineHandle&) { r.object().setActive(false); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed after a case that deactivated the object, since a routine cannot start on an inactive
    // one.
    r->object().setActive(true);
    r->steps.clear();
    auto h = r->startRoutine(r->forever());
    engine->runFrames(2);
    EXPECT_EQ(r->steps.size(), 2u);
    c.stop(*r, h);
    engine->runFrames(3);
    // Two ticks before the stop and none in the three frames after it.
    EXPECT_EQ(r->steps.size(), 2u);
  }
  // Disabling the component alone does not stop its routines.
  r->object().setActive(true);
  r->steps.clear();
  r->startRoutine(r->forever());
  r->setEnabled(false);
  engine->runFrames(2);
  // Exactly 2 also shows that the routine ended by the earlier deactivation did not come back when
  // the object was reactivated; it would have added ticks of its own.
  EXPECT_EQ(r->steps.size(), 2u);
}

TEST_F(Routines, RoutineOnAnInactiveObjectDoesNotStart) {
  r->object().setActive(false);
  auto h = r->startRoutine(r->forever());
  // A refused start gives an empty handle and a warning, not an exception.
  EXPECT_FALSE(h);
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "Routine not started"));
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutines) {
  r->startRoutine(r->forever());
  sp::Ref<Runner> ref(r);
  engine->destroy(r->object());
  engine->runFrames(3);
  EXPECT_FALSE(ref);
}

}  // namespace

// Routines started and stopped from inside other routines, many at a time: each handle keeps
// finding its own routine while the list of routines grows and is swept around it.
class Spawner : public sp::Component {
  SP_COMPONENT(Spawner)
 public:
  int ticks = 0;
  std::vector<sp::RoutineHandle> started;
  sp::Routine tick() {
    for (;;) {
      co_await sp::nextFrame();
      ++ticks;
    }
  }
  sp::Routine once() {
    co_await sp::nextFrame();
    ++ticks;
  }
  // Starts 300 more while it runs, then stops every other one of them.
  sp::Routine spawnMany() {
    co_await sp::nextFrame();
    // Even i starts a one-frame routine and odd i an endless one, 150 of each, all added while
    // this routine is itself being resumed.
    for (int i = 0; i < 300; ++i) started.push_back(startRoutine(i % 2 ? tick() : once()));
    co_await sp::nextFrame();
    // Odd positions hold the endless routines. This routine resumes ahead of them in the frame, so
    // they are stopped before they tick.
    for (std::size_t i = 1; i < started.size(); i += 2) stopRoutine(started[i]);
    co_await sp::nextFrame();
    ++ticks;
  }
};

TEST_F(Routines, HandlesFindTheirRoutineWhileOthersStartAndStopAroundThem) {
  auto& s = engine->createObject("Spawner").addComponent<Spawner>();
  auto first = s.startRoutine(s.spawnMany());
  // The first frame starts the 300 and the second stops half of them, leaving spawnMany suspended
  // at its last wait.
  engine->runFrames(2);
  ASSERT_EQ(s.started.size(), 300u);
  EXPECT_TRUE(s.isRoutineRunning(first));
  EXPECT_EQ(s.ticks, 150)
      << "the one-frame routines ran once; the ticking ones were stopped before their first tick";
  // spawnMany now finishes and adds its own tick, making 151.
  engine->runFrames(1);
  for (std::size_t i = 0; i < s.started.size(); ++i)
    EXPECT_EQ(s.isRoutineRunning(s.started[i]), false) << i;  // ended or stopped
  EXPECT_FALSE(s.isRoutineRunning(first));
  int after = s.ticks;
  engine->runFrames(3);
  EXPECT_EQ(s.ticks, after) << "stopped routines stay stopped";
  s.stopRoutine(first);  // a handle of a finished routine is harmless
  auto again = s.startRoutine(s.tick());
  // A new routine must not take the id of a finished one, or the old handle would refer to it.
  EXPECT_NE(again.id, first.id);
  engine->runFrames(2);
  EXPECT_EQ(s.ticks, after + 2);
  EXPECT_TRUE(s.isRoutineRunning(again));
}
