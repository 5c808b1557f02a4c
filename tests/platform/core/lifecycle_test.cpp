/*
 * Steps a real engine frame by frame while Probe components write each hook they receive into one
 * journal, then compares that journal with the exact expected sequence. A typical test loads a
 * scene, clears the journal to drop the hooks caused by loading, performs one action and checks
 * what was recorded. Starts, destroys and scene switches wait for a frame, so where a check stands
 * relative to frame() is part of what it proves. Raw object pointers are used only while the
 * object lives; a Ref tells when it has gone.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "test_support.h"

using sptest::Journal;
using sptest::Probe;

namespace {

class Lifecycle : public sptest::EngineTest {
 protected:
  // Probes keep the address of this journal, so it must stay in place for as long as their hooks
  // can run.
  Journal j;
};

// Hooks pair up per component: A1 is created and enabled before A2 is created, and parent A
// finishes before child B. The starts are held back until the first frame.
TEST_F(Lifecycle, BuiltSceneRunsCreateAndEnablePerObjectThenStartsBeforeFirstFrame) {
  loadTestScene([this](sp::Scene& s) {
    auto& a = s.createObject("A");
    a.addComponent<Probe>(&j, "A1");
    a.addComponent<Probe>(&j, "A2");
    auto& b = a.createChild("B");
    b.addComponent<Probe>(&j, "B");
    auto& off = s.createObject("Off");
    // Deactivating before the component is added keeps this Probe silent: no create, enable or
    // start of it appears in either journal.
    off.setActive(false);
    off.addComponent<Probe>(&j, "Off");
    // Nothing runs while the builder works.
    EXPECT_TRUE(j.empty());
  });
  EXPECT_EQ(j,
            (Journal{"A1:create", "A1:enable", "A2:create", "A2:enable", "B:create", "B:enable"}));
  j.clear();
  // Updates run in this frame too, but Probe only counts them unless logUpdates is set, so the
  // journal holds nothing but starts.
  engine->frame();
  EXPECT_EQ(j, (Journal{"A1:start", "A2:start", "B:start"}));
}

// The journal shows one create and one enable after both the template and the clone exist, so the
// template itself contributes no hooks.
TEST_F(Lifecycle, CloneGetsCreateAndEnableInsideTheCallAndStartBeforeItsFirstUpdate) {
  loadTestScene();
  engine->frame();
  auto tpl = sp::makeTemplate("Enemy", [this](sp::SceneObject& root) {
    auto& p = root.addComponent<Probe>(&j, "E");
    // Without this flag the journal could not show that start comes before the first update.
    p.logUpdates = true;
  });
  sp::SceneObject& clone = engine->instantiate(tpl, {1, 2, 3}, sp::math::identity());
  EXPECT_EQ(clone.name(), "Enemy(Clone)");
  EXPECT_EQ(j, (Journal{"E:create", "E:enable"}));
  clone.getComponent<Probe>()->value = 7;  // the creator sets fields before start
  engine->frame();
  EXPECT_EQ(j, (Journal{"E:create", "E:enable", "E:start", "E:update"}));
  EXPECT_TRUE(sp::math::approx(clone.transform().position(), {1, 2, 3}));
}

// The last argument of instantiate makes the clone inactive. Even a full frame leaves its hooks
// unrun; setActive(true) then runs create and enable inside the call, with start still waiting for
// a frame.
TEST_F(Lifecycle, InactiveCloneWaitsForActivation) {
  loadTestScene();
  auto tpl =
      sp::makeTemplate("T", [this](sp::SceneObject& root) { root.addComponent<Probe>(&j, "T"); });
  sp::SceneObject& clone = engine->instantiate(tpl, {}, sp::math::identity(), nullptr, false);
  engine->frame();
  EXPECT_TRUE(j.empty());
  clone.setActive(true);
  EXPECT_EQ(j, (Journal{"T:create", "T:enable"}));
}

TEST_F(Lifecycle, ActivationCascadesSynchronouslyThroughChildren) {
  sp::SceneObject* root = nullptr;
  loadTestScene([&](sp::Scene& s) {
    root = &s.createObject("Root");
    root->addComponent<Probe>(&j, "R");
    auto& c = root->createChild("Child");
    c.addComponent<Probe>(&j, "C");
    auto& off = root->createChild("OffChild");
    off.setActive(false);
    off.addComponent<Probe>(&j, "O");
  });
  // Drops the create and enable entries from loading, so the comparisons below see only what
  // setActive causes.
  j.clear();
  root->setActive(false);
  // "O" is missing because OffChild was never active, so it has nothing to disable.
  EXPECT_EQ(j, (Journal{"R:disable", "C:disable"}));
  // The child keeps its own active flag while the inactive parent makes its effective state false.
  // That is how reactivating the root can restore the child but leave OffChild off.
  EXPECT_FALSE(root->findChild("Child")->activeInHierarchy());
  EXPECT_TRUE(root->findChild("Child")->activeSelf());
  j.clear();
  root->setActive(true);
  // Reactivation runs enable alone; create happens once in a component's life.
  EXPECT_EQ(j, (Journal{"R:enable", "C:enable"}));
  j.clear();
  root->findChild("OffChild")->setActive(true);
  // The create hook of OffChild was postponed until this first activation, which takes effect at
  // once because the root is already active.
  EXPECT_EQ(j, (Journal{"O:create", "O:enable"}));
}

// The deactivation happens inside the enable hook of P, so its disable is recorded before that
// call returns. Q is never even created, since the object is inactive by the time its turn comes.
TEST_F(Lifecycle, ComponentMayDeactivateItsObjectInsideItsEnableHook) {
  sp::SceneObject* obj = nullptr;
  loadTestScene([&](sp::Scene& s) {
    obj = &s.createObject("Self");
    obj->addComponent<Probe>(&j, "P").deactivateOnEnable = true;
    obj->addComponent<Probe>(&j, "Q");
  });
  EXPECT_EQ(j, (Journal{"P:create", "P:enable", "P:disable"}));
  EXPECT_FALSE(obj->activeSelf());
  engine->frame();
  EXPECT_EQ(obj->getComponent<Probe>()->updates, 0);
}

// The update count goes 1 after the first frame, stays 1 through three disabled frames, and
// reaches 2 after re-enabling. The enable and disable hooks run inside setEnabled, before any
// frame.
TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesButCanBeCalled) {
  Probe* p = nullptr;
  loadTestScene([&](sp::Scene& s) { p = &s.createObject("X").addComponent<Probe>(&j, "X"); });
  engine->frame();
  p->setEnabled(false);
  EXPECT_EQ(j.back(), "X:disable");
  engine->runFrames(3);
  EXPECT_EQ(p->updates, 1);
  p->setEnabled(true);
  EXPECT_EQ(j.back(), "X:enable");
  engine->frame();
  EXPECT_EQ(p->updates, 2);
}

TEST_F(Lifecycle, DestroyIsDeferredIdempotentAndRunsDisableOnce) {
  sp::SceneObject* obj = nullptr;
  loadTestScene([&](sp::Scene& s) {
    obj = &s.createObject("Doomed");
    obj->addComponent<Probe>(&j, "D");
    obj->createChild("Kid").addComponent<Probe>(&j, "K");
  });
  engine->frame();
  // obj dangles once the frame frees the object, so the Refs are taken now, while it still exists.
  sp::Ref<sp::SceneObject> ref(obj);
  sp::Ref<Probe> kid(obj->findChild("Kid")->getComponent<Probe>());
  j.clear();
  engine->destroy(*obj);
  // The second request must add nothing: the final journal has each disable and destroy once.
  engine->destroy(*obj);
  EXPECT_TRUE(ref.isSet());  // still there until the end of the frame
  // Lookups stop finding a doomed object at once, although references to it still hold.
  EXPECT_EQ(engine->findObject("Doomed"), nullptr);
  engine->frame();
  EXPECT_FALSE(ref.isSet());
  EXPECT_FALSE(kid.isSet());
  // Both disables, parent first, come before either destroy, so a disable hook runs while the
  // whole subtree is still undestroyed.
  EXPECT_EQ(j, (Journal{"D:disable", "K:disable", "D:destroy", "K:destroy"}));
}

// The clock reaches 0.45 s, short of the 0.5 s delay, then 0.55 s, past it. The 0.05 s margin on
// each side absorbs the length of a frame.
TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
  sp::SceneObject* obj = nullptr;
  loadTestScene([&](sp::Scene& s) { obj = &s.createObject("Later"); });
  sp::Ref<sp::SceneObject> ref(obj);
  engine->destroy(*obj, 0.5f);
  engine->runGameSeconds(0.45);
  EXPECT_TRUE(ref.isSet());
  engine->runGameSeconds(0.1);
  EXPECT_FALSE(ref.isSet());
}

TEST_F(Lifecycle, HandlerMayDestroyItselfAndOthers) {
  struct Killer : sp::Component {
    SP_COMPONENT(Killer)
   public:
    sp::Ref<sp::SceneObject> victim;
    void onUpdate() override {
      // The Ref goes empty with its object, so this test keeps the hook from destroying a victim
      // that is already gone.
      if (victim) engine().destroy(*victim);
      // Destruction is deferred, so the component is still valid while the rest of its own hook
      // runs.
      engine().destroy(object());
    }
  };
  loadTestScene([&](sp::Scene& s) {
    auto& v = s.createObject("Victim");
    v.addComponent<Probe>(&j, "V");
    s.createObject("Killer").addComponent<Killer>().victim = v;
  });
  engine->runFrames(3);
  EXPECT_EQ(engine->findObject("Victim"), nullptr);
  EXPECT_EQ(engine->findObject("Killer"), nullptr);
  EXPECT_EQ(j.back(), "V:destroy");
}

TEST_F(Lifecycle, UnloadRunsEveryDisableThenEveryDestroyThenFrees) {
  loadTestScene([&](sp::Scene& s) {
    s.createObject("A").addComponent<Probe>(&j, "A");
    auto& b = s.createObject("B");
    b.addComponent<Probe>(&j, "B");
    b.createChild("C").addComponent<Probe>(&j, "C");
  });
  engine->addToBuildList("Other", [](sp::Scene& s) { s.createObject("O"); });
  engine->frame();
  j.clear();
  // The lower-case name finds "Other", since scene names are matched without case.
  engine->loadScene("other");
  EXPECT_EQ(engine->activeScene()->name(), "Test");  // at the end of the frame
  engine->frame();
  EXPECT_EQ(engine->activeScene()->name(), "Other");
  // The two passes cover the whole scene: no object has received destroy while disable hooks are
  // still running.
  EXPECT_EQ(
      j, (Journal{"A:disable", "B:disable", "C:disable", "A:destroy", "B:destroy", "C:destroy"}));
}

TEST_F(Lifecycle, QuitRunsQuitHooksThenSavesThenTearsDown) {
  loadTestScene([&](sp::Scene& s) { s.createObject("A").addComponent<Probe>(&j, "A"); });
  engine->frame();
  // Gives the preferences something to save, so the file checked below has a reason to appear.
  engine->prefs().setInt("k", 5);
  j.clear();
  engine->app().requestQuit();
  // requestQuit only records the wish; this frame runs the quit hooks, saves and shuts the engine
  // down.
  engine->frame();
  EXPECT_TRUE(engine->isShutDown());
  EXPECT_EQ(j, (Journal{"A:quit", "A:disable", "A:destroy"}));
  EXPECT_TRUE(sp::files::exists(dir->file("prefs.json")));
}

TEST_F(Lifecycle, PauseRunsPauseHooksAndSavesPreferences) {
  loadTestScene([&](sp::Scene& s) { s.createObject("A").addComponent<Probe>(&j, "A"); });
  engine->prefs().setInt("k", 1);
  j.clear();
  engine->app().setPaused(true);
  // Pausing while already paused must not run the hook again, so the journal has a single
  // "A:pause".
  engine->app().setPaused(true);
  engine->app().setPaused(false);
  // No frame is stepped in this test: the hooks and the save both happen inside setPaused.
  EXPECT_EQ(j, (Journal{"A:pause", "A:resume"}));
  EXPECT_TRUE(sp::files::exists(dir->file("prefs.json")));
}

}  // namespace
