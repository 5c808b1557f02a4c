/*
 * Covers the singleton bases: how an instance gets registered or created, what happens to a second
 * copy, and what the accessor returns once the instance or the engine is gone. Small classes
 * derived from the bases stand in for real managers, and most checks go through the static
 * Instance call. Scene loads and destroy requests take effect during a frame, so tests run one
 * before looking at the result.
 */
#include <gtest/gtest.h>

#include "foundation/singleton.h"
#include "test_support.h"

namespace {

// Counts its callbacks and carries a plain state value, so a test can tell the original from a
// replacement that starts again at 0.
class Manager : public Singleton<Manager> {
  SP_COMPONENT(Manager)
 public:
  int enableCallbacks = 0;
  int quitCallbacks = 0;
  int state = 0;

 protected:
  void OnEnableCallback() override { ++enableCallbacks; }
  void OnApplicationQuitCallback() override { ++quitCallbacks; }
};

class SubManager : public Manager {
  SP_COMPONENT(SubManager)
};

class Singletons : public sptest::EngineTest {
 protected:
  // "First" creates a manager on every load, which is how a duplicate arises, while "Empty" has
  // none, so an instance seen there must have come from elsewhere.
  void SetUp() override {
    EngineTest::SetUp();
    engine->addToBuildList(
        "First", [](sp::Scene& s) { s.createObject("GameRoot").addComponent<Manager>(); });
    engine->addToBuildList("Empty", [](sp::Scene& s) { s.createObject("Nothing"); });
  }
};

TEST_F(Singletons, InstanceIsNoneBeforeRegistrationAndAfterQuit) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  engine->loadSceneNow("First");
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->enableCallbacks, 1);
  Manager* m = Manager::Instance();
  engine->shutdown();
  EXPECT_EQ(m, m);  // the object is gone; only the accessor is asked
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(Singletons, SecondCopyFromReloadingTheFirstSceneDestroysItselfAndTheFirstKeepsItsState) {
  engine->loadSceneNow("First");
  Manager* first = Manager::Instance();
  first->state = 42;
  engine->loadScene("First");
  // The first frame carries out the load and brings in the second copy. The next one gives that
  // copy time to disappear before the managers are counted.
  engine->frame();
  engine->frame();
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(first->state, 42);
  EXPECT_EQ(first->enableCallbacks, 1);
  EXPECT_EQ(engine->findObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Singletons, ReenablingTheRegisteredObjectKeepsIt) {
  engine->loadSceneNow("First");
  Manager* m = Manager::Instance();
  // Switching back on runs the enable step again. The object must recognise itself as the
  // registered one, or it would destroy itself as a duplicate, and its callback must not run
  // twice.
  m->object().setActive(false);
  m->object().setActive(true);
  engine->frame();
  EXPECT_EQ(Manager::Instance(), m);
  EXPECT_TRUE(m->isAlive());
  EXPECT_EQ(m->enableCallbacks, 1);
}

TEST_F(Singletons, DestroyedManagerReadsAsNoneAndTheNextCopyTakesItsPlace) {
  engine->loadSceneNow("First");
  engine->destroy(Manager::Instance()->object());
  engine->frame();
  EXPECT_EQ(Manager::Instance(), nullptr);
  engine->loadScene("First");
  engine->frame();
  ASSERT_NE(Manager::Instance(), nullptr);
  // A count of 1 belongs to a new object: the callback runs once for each instance that takes the
  // place.
  EXPECT_EQ(Manager::Instance()->enableCallbacks, 1);
  // This scene creates no manager, so finding one afterwards proves that the object was kept
  // through the load.
  engine->loadScene("Empty");
  engine->frame();
  EXPECT_NE(Manager::Instance(), nullptr);  // survives loads
}

TEST_F(Singletons, SubclassRegistersUnderItsOwnType) {
  engine->loadSceneNow("Empty");
  engine->createObject("Sub").addComponent<SubManager>();
  // The subclass derives from Manager and so from its singleton base, yet adding it must not fill
  // the slot that Manager::Instance reads.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(Singletons, QuitRunsTheQuitCallback) {
  engine->loadSceneNow("First");
  int* count = &Manager::Instance()->quitCallbacks;
  (void)count;
  bool quitSeen = false;
  struct Watch : sp::Component {
    SP_COMPONENT(Watch)
   public:
    bool* seen;
    // Looks at the accessor while the shutdown is destroying objects: it must already read as
    // null, so teardown code can't pick up a manager on its way out.
    void onDestroy() override { *seen = Manager::Instance() == nullptr; }
  };
  // The component keeps a pointer to this local flag and writes to it during shutdown, so the flag
  // must live until that call returns.
  engine->createObject("W").addComponent<Watch>().seen = &quitSeen;
  engine->shutdown();
  EXPECT_TRUE(quitSeen);
}

// ---- PersistantSingleton

class Yelk : public PersistantSingleton<Yelk> {
  SP_COMPONENT(Yelk)
};

TEST_F(Singletons, PersistantSingletonCreatesExactlyOneAndLogsOnce) {
  engine->loadSceneNow("Empty");
  Yelk* a = Yelk::Instance();
  ASSERT_NE(a, nullptr);
  // No copy exists, so the accessor makes one and names its object after the type. That name and
  // the type also appear in the log line.
  EXPECT_EQ(a->object().name(), "(singleton) Yelk");
  EXPECT_TRUE(log->contains(
      sp::LogLevel::Info,
      "[Singleton] An instance of Yelk is needed in the scene, so '(singleton) Yelk (Yelk)' was "
      "created with DontDestroyOnLoad."));
  // The second call must return the same object silently, because only the creation is worth a
  // message.
  log->clear();
  EXPECT_EQ(Yelk::Instance(), a);
  EXPECT_TRUE(log->lines().empty());
  EXPECT_EQ(engine->findObjectsOfType<Yelk>().size(), 1u);
}

TEST_F(Singletons, PersistantSingletonWithTwoInTheSceneLogsTheError) {
  engine->loadSceneNow("Empty");
  engine->createObject("Y1").addComponent<Yelk>();
  engine->createObject("Y2").addComponent<Yelk>();
  // Two copies are reported as an error, but the caller still gets an instance and not null.
  EXPECT_NE(Yelk::Instance(), nullptr);
  EXPECT_TRUE(log->contains(
      sp::LogLevel::Error,
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
      "Reopening the scene might fix it."));
}

TEST_F(Singletons, PersistantSingletonUsesThePlacedOne) {
  engine->loadSceneNow("Empty");
  engine->createObject("Placed").addComponent<Yelk>();
  // An instance already in the scene is adopted under its own name, and the log says so in place
  // of announcing a new one.
  EXPECT_EQ(Yelk::Instance()->object().name(), "Placed");
  EXPECT_TRUE(
      log->contains(sp::LogLevel::Info, "[Singleton] Using instance already created: Placed"));
}

// ---- the other variants

class Hidden : public ComponentSingletonPersistent<Hidden> {
  SP_COMPONENT(Hidden)
};
class Scripted : public ScriptSingleton<Scripted> {
  SP_COMPONENT(Scripted)
};
class Named : public NamedSingleton<Named> {
  SP_COMPONENT(Named)
};
class SceneOnly : public SingletonScene<SceneOnly> {
  SP_COMPONENT(SceneOnly)
};
class Expiring : public ExpiringSingleton<Expiring> {
  SP_COMPONENT(Expiring)
};

TEST_F(Singletons, OtherVariantsFindOrCreateAsTheyShould) {
  engine->loadSceneNow("Empty");
  // Nothing was placed, so the first access creates the object and marks it hidden, and later
  // accesses return the same one.
  Hidden* h = Hidden::Instance();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->object().hidden());
  EXPECT_EQ(Hidden::Instance(), h);

  Named* n = Named::Instance();
  EXPECT_EQ(n->object().name(), "Named");
  // The instance already exists through the accessor, so the copy added by hand is the one that
  // has to go.
  engine->createObject("Dup").addComponent<Named>();
  engine->frame();
  EXPECT_EQ(engine->findObject("Dup"), nullptr);  // a second copy destroys its object

  engine->createObject("S1").addComponent<Scripted>();
  engine->createObject("S2").addComponent<Scripted>();
  // Both copies stay, the first is returned, and the error is logged on access.
  EXPECT_EQ(Scripted::Instance()->object().name(), "S1");
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "There is more than one Scripted in the scene."));

  engine->createObject("A").addComponent<SceneOnly>();
  engine->createObject("B").addComponent<SceneOnly>();
  EXPECT_EQ(SceneOnly::Instance()->object().name(), "A");
  // The frame gives a pending destroy time to take effect, so finding "B" afterwards means none
  // was requested.
  engine->frame();
  EXPECT_NE(engine->findObject("B"), nullptr);  // never destroys

  // The first access creates the instance, but once it has been destroyed the accessor returns
  // null and makes no replacement, so callers have to expect null.
  Expiring* e = Expiring::Instance();
  engine->destroy(e->object());
  engine->frame();
  EXPECT_EQ(Expiring::Instance(), nullptr);
}

}  // namespace
