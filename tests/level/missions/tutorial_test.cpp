// Tutorial steps, the fixed and custom sequences, the guard object and the "Tu" preference.
#include "level/tutorial/tutorial_manager.h"
#include "test_support.h"

namespace {

// Each step is a child of the manager with its own guide and target, all hidden at first, but the
// steps share one label. A step that starts therefore overwrites the message of the one before it.
class Tutorials : public sptest::EngineTest {
 protected:
  // A manager with the steps named, in order, as its fixed sequence, and a "Fire" step.
  void build(std::vector<std::string> names, bool sequence = true) {
    steps.clear();
    loadTestScene([&](sp::Scene& s) {
      auto& o = s.createObject("TutorialManager");
      manager = &o.addComponent<TutorialManager>();
      manager->isPlayingSequence = sequence;
      label = &s.createObject("Message").addComponent<sp::Text>();
      label->object().setActive(false);
      auto make = [&](const std::string& n) {
        auto& st = o.createChild(n).addComponent<MiniTutorial>();
        st.tutorialName = n;
        st.messageToDisplay = "Do " + n;
        st.disText = label;
        auto& guide = s.createObject(n + "Guide");
        guide.setActive(false);
        st.onOff.push_back(&guide);
        auto& target = s.createObject(n + "Target");
        st.target = &target.addComponent<sp::Image>();
        target.setActive(false);
        return &st;
      };
      for (const auto& n : names) {
        steps[n] = make(n);
        manager->seq.push_back(steps[n]);
      }
      // The "Fire" step is reachable through its own field and is not in the sequence, so it can
      // only follow once the listed steps are finished.
      steps["Fire"] = make("Fire");
      manager->fire = steps["Fire"];
    });
    engine->frame();
  }
  // Null while no step is running.
  MiniTutorial* running() const { return manager->currentTutorial.get(); }
  // Performs the running step's action and waits out its pause.
  void finish(double pause = 2.1) {
    // A failed assertion leaves only this helper, not the test that called it. The default of 2.1
    // s covers the 2 s pause of an ordinary step; "Transformer" has next to none, so its callers
    // pass 0.1.
    ASSERT_NE(running(), nullptr);
    running()->ActionToComplete();
    engine->runGameSeconds(pause);
  }

  TutorialManager* manager = nullptr;
  sp::Text* label = nullptr;
  std::map<std::string, MiniTutorial*> steps;
};

TEST_F(Tutorials, AStepShowsItsMessageTargetAndGuidesUntilItsActionAndPause) {
  struct Case {
    const char* name;
    double pauseFrom, pauseTo;  // still showing at `from`, gone by `to` after the action
  };
  // A negative start means there is no moment to check in between: "Transformer" has to be gone
  // within 0.05 s. "Drive" must still show at 1.9 s and be gone at 2.1 s.
  const Case cases[] = {{"Transformer", -1.0, 0.05}, {"Drive", 1.9, 2.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case has stored the preference, and the sequence would not start again while it
    // is there.
    engine->prefs().deleteKey(TutorialManager::kTutorialPref);
    build({c.name});
    auto* st = steps[c.name];
    st->ActionToComplete();  // before it starts: ignored
    EXPECT_FALSE(st->condition);
    manager->StartTutorialSeq();
    ASSERT_EQ(running(), st);
    EXPECT_TRUE(st->isActive);
    EXPECT_EQ(label->text(), std::string("Do ") + c.name);
    EXPECT_TRUE(label->object().activeSelf());
    EXPECT_TRUE(st->target->object().activeSelf());
    EXPECT_TRUE(st->onOff[0]->activeSelf());
    engine->runGameSeconds(3.0);
    EXPECT_TRUE(st->isActive);  // waits for the action, however long
    st->ActionToComplete();
    if (c.pauseFrom > 0) {
      engine->runGameSeconds(c.pauseFrom);
      EXPECT_TRUE(st->isActive);
    }
    // Waits only for the rest of the pause: 2.1 - 1.9 = 0.2 s for "Drive", and 0.05 - 0 = 0.05 s
    // for "Transformer", where the negative start counts as 0.
    engine->runGameSeconds(c.pauseTo - std::max(c.pauseFrom, 0.0));
    EXPECT_FALSE(st->isActive);
    EXPECT_FALSE(st->onOff[0]->activeSelf());
    // The one-step sequence moves on to fire, which shows its own message in the label.
    EXPECT_EQ(running(), steps["Fire"]);
    EXPECT_EQ(label->text(), "Do Fire");
    finish();
    // After fire there is no further step to write to the label, so it is emptied and hidden.
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->object().activeSelf());
  }
}

TEST_F(Tutorials, TheSequenceRunsInOrderThenFireThenHandsBackWithTuStored) {
  build({"Transformer", "Drive"});
  manager->StartTutorialSeq();
  EXPECT_EQ(running(), steps["Transformer"]);
  finish(0.1);
  EXPECT_EQ(running(), steps["Drive"]);
  EXPECT_EQ(manager->seqIndex, 1);
  finish();
  EXPECT_TRUE(log->contains("Tutorial Sequence Complete"));
  EXPECT_TRUE(manager->sequenceComplete);
  // The index goes back to 0 as soon as the listed steps are done, while fire is still to come.
  EXPECT_EQ(manager->seqIndex, 0);
  EXPECT_EQ(running(), steps["Fire"]);
  // Enabling the manager has already stored the key. It is removed while fire runs, so the 1 found
  // below must have been written at the end.
  engine->prefs().deleteKey(TutorialManager::kTutorialPref);
  finish();
  EXPECT_EQ(running(), nullptr);
  EXPECT_EQ(engine->prefs().getInt(TutorialManager::kTutorialPref), 1);
}

TEST_F(Tutorials, NamedStartsRefuseWhileAStepRunsAndUnknownNamesAreLogged) {
  // With the fixed sequence off, the steps are started one at a time by name.
  build({"Transformer", "Drive"}, false);
  manager->TriggerTutorial(std::string("Nope"));
  EXPECT_TRUE(log->contains("Sequence Not Found"));
  manager->TriggerTutorial(std::string("Drive"));
  EXPECT_EQ(running(), steps["Drive"]);
  EXPECT_TRUE(log->contains("you have stared : Drive"));
  // The overload for a name and the one for a step must both refuse, which makes two log lines
  // naming the step that is running.
  manager->TriggerTutorial(std::string("Transformer"));
  manager->TriggerTutorial(steps["Transformer"]);
  EXPECT_EQ(log->count("Already a tutorail running Drive"), 2);
  EXPECT_FALSE(steps["Transformer"]->isActive);
  // The index entry points do not test for a running step.
  manager->PlaySequence(0);
  // The new step takes over as the current one, but the old step is not stopped, so both are
  // active. Callers of the index entry points have to check for a running step themselves.
  EXPECT_EQ(running(), steps["Transformer"]);
  EXPECT_TRUE(steps["Drive"]->isActive);
  // Index 7 is beyond the two steps. It logs the same message as the unknown name above, hence the
  // count of 2.
  manager->TriggerTutorial(7);
  EXPECT_EQ(log->count("Sequence Not Found"), 2);
}

TEST_F(Tutorials, ACustomSequencePlaysItsNamesInOrderThenForgetsThem) {
  build({"Transformer", "Drive", "Jump"}, false);
  // The order differs from the order the steps were built in, so the test shows that the given
  // names decide.
  manager->TriggerTutorial(std::vector<std::string>{"Jump", "Transformer"});
  EXPECT_EQ(running(), steps["Jump"]);
  finish();
  EXPECT_TRUE(log->contains("Tutorial Complete Next Sequence"));
  EXPECT_EQ(manager->cusIndexSequence, 1);
  EXPECT_EQ(running(), steps["Transformer"]);
  finish(0.1);
  EXPECT_TRUE(log->contains("Completed"));
  EXPECT_EQ(manager->cusIndexSequence, 0);
  EXPECT_TRUE(manager->customArray.empty());
  EXPECT_EQ(running(), nullptr);
  manager->TriggerTutorial(std::vector<std::string>{"Missing"});
  EXPECT_TRUE(log->contains("Sequence Not Found"));
  // The list still holds "Missing" from the start that failed, and the call adds to it without
  // clearing it first.
  EXPECT_EQ(manager->CustomTutorialIndex({"A", "B"}),
            (std::vector<std::string>{"Missing", "A", "B"}));
}

TEST_F(Tutorials, TheSequenceRunsOnTheFirstPlayOnlyAndNeverWhenNotInUse) {
  struct Case {
    bool storedBefore;
    bool inUse;
    bool starts;
  };
  // The first play starts the sequence, a stored preference prevents it, and so does a manager
  // that is not in use, even on a first play.
  const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.storedBefore << c.inUse);
    engine->prefs().deleteKey(TutorialManager::kTutorialPref);
    // Must come before the build, because the manager notes the old value as it is enabled and
    // then overwrites it.
    if (c.storedBefore) engine->prefs().setInt(TutorialManager::kTutorialPref, 1);
    build({"Transformer"}, c.inUse);
    // Enabling stores "Tu" at once, as before; the note taken first decides.
    EXPECT_EQ(engine->prefs().getInt(TutorialManager::kTutorialPref), 1);
    EXPECT_EQ(manager->wasDoneBefore(), c.storedBefore);
    EXPECT_EQ(manager->canStartSequence(), c.starts);
    manager->StartTutorialSeq();
    EXPECT_EQ(running() != nullptr, c.starts);
  }
}

TEST_F(Tutorials, TheGuardStoresOneStepAndRefusesWhileRunning) {
  build({"Transformer"});
  auto& guard = engine->createObject("Guard").addComponent<CustomTutorial>();
  EXPECT_TRUE(guard.list.empty());
  guard.EndTutorail();
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "No tutorial is running yet"));
  int acted = 0;
  // A null step is logged and its action is not called; the count of 1 after the next start
  // confirms it.
  guard.StartTutorial(nullptr, [&] { ++acted; });
  EXPECT_TRUE(log->contains("Please define the name"));
  guard.StartTutorial(steps["Transformer"], [&] { ++acted; });
  // The guard calls the action at once, when it accepts the step, not when the step ends.
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(guard.current.get(), steps["Transformer"]);
  // The test sets the flag by hand. While it is on, both ways of changing the stored step are
  // refused and the first step stays.
  guard.runningTutorial = true;
  guard.StartTutorial(steps["Fire"], [&] { ++acted; });
  EXPECT_TRUE(log->contains("Can't start tutorial at this point"));
  guard.InitTutorial(steps["Fire"]);
  EXPECT_TRUE(log->contains("Unable to init tutorial"));
  EXPECT_EQ(guard.current.get(), steps["Transformer"]);
  EXPECT_EQ(acted, 1);
  guard.runningTutorial = false;
  guard.InitTutorial(steps["Fire"]);
  EXPECT_EQ(guard.current.get(), steps["Fire"]);
  guard.EndTutorail();
  EXPECT_EQ(guard.current.get(), nullptr);
}

TEST_F(Tutorials, TheLoggingHelperLogsStartedStepsOnlyWhileEnabled) {
  build({"Transformer"});
  // Added to the manager's own object, after the scene is up, and it reports the steps started
  // from then on.
  auto& master = manager->object().addComponent<MasterMiniTutorail>();
  manager->TriggerTutorial(std::string("Transformer"));
  EXPECT_EQ(log->count("Tutorial step: Transformer"), 1);
  // The running step has to end first, or the second start would be refused and the unchanged
  // count would say nothing about the disabled helper.
  finish(0.1);
  master.setEnabled(false);
  manager->TriggerTutorial(std::string("Transformer"));
  EXPECT_EQ(log->count("Tutorial step: Transformer"), 1);
}

}  // namespace
