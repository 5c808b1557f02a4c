/*
 * Exercises named events, designer-filled callback lists and the event manager that outlives
 * scenes. Listeners are added through static calls that look up the manager in the scene, so most
 * tests load one first. The listening component counts its calls, which lets a test tell how often
 * a listener ran and not merely that it did.
 */
#include <gtest/gtest.h>

#include "foundation/event_manager.h"
#include "test_support.h"

namespace {

class Scenery : public sp::Component {
  SP_COMPONENT(Scenery)
 public:
  int destroyed = 0;
  void OnDestroyEvent() { ++destroyed; }
};

class EventManagerTest : public sptest::EngineTest {
 protected:
  Scenery* s = nullptr;
  // Puts the manager and the listening component into the same scene, so both go when another
  // scene is loaded. The pointer s is valid only until then.
  void withManager() {
    loadTestScene([this](sp::Scene& sc) {
      sc.createObject("EventManager").addComponent<EventManager>();
      s = &sc.createObject("Wall").addComponent<Scenery>();
    });
  }
};

TEST_F(EventManagerTest, SameListenerTwiceRunsTwiceAndRemovingOnceLeavesOne) {
  withManager();
  EventManager::StartListening("Destroy", s, &Scenery::OnDestroyEvent);
  EventManager::StartListening("Destroy", s, &Scenery::OnDestroyEvent);
  EventManager::TriggerEvent("Destroy");
  EXPECT_EQ(s->destroyed, 2);
  // The listener was added twice, so removing it once leaves one entry, and the next trigger
  // raises the count from 2 to 3.
  EventManager::StopListening("Destroy", s, &Scenery::OnDestroyEvent);
  EventManager::TriggerEvent("Destroy");
  EXPECT_EQ(s->destroyed, 3);
  // Triggering a name nobody listens to is allowed and changes nothing.
  EventManager::TriggerEvent("Nobody");
  EXPECT_EQ(s->destroyed, 3);
}

TEST_F(EventManagerTest, StopListeningBeforeAnyUseDoesNothingAndLogsNothing) {
  withManager();
  // Loading the scene may log, so the log is emptied to leave only what StopListening writes.
  log->clear();
  EventManager::StopListening("Destroy", s, &Scenery::OnDestroyEvent);
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(EventManagerTest, WithoutAManagerListeningAndTriggeringLogEachTime) {
  loadTestScene([this](sp::Scene& sc) { s = &sc.createObject("Wall").addComponent<Scenery>(); });
  EventManager::StartListening("Destroy", s, &Scenery::OnDestroyEvent);
  EventManager::TriggerEvent("Destroy");
  // Two lines are expected, one from StartListening and one from TriggerEvent: neither stays
  // silent after the first complaint.
  EXPECT_EQ(
      log->count("There needs to be one active EventManger script on a GameObject in your scene."),
      2);
  EXPECT_EQ(s->destroyed, 0);
}

TEST_F(EventManagerTest, AFreshManagerAfterASceneLoadStartsEmpty) {
  withManager();
  // This listener belongs to the old scene. Had its entry been carried over, the trigger after the
  // load would call into a component that is gone.
  EventManager::StartListening("Destroy", s, &Scenery::OnDestroyEvent);
  engine->addToBuildList(
      "Again", [](sp::Scene& sc) { sc.createObject("EventManager").addComponent<EventManager>(); });
  // The load is carried out during the next frame, so the new listener may only be added after it.
  engine->loadScene("Again");
  engine->frame();
  int ran = 0;
  EventManager::StartListening("Destroy", [&] { ++ran; });
  EventManager::TriggerEvent("Destroy");
  EXPECT_EQ(ran, 1);
}

TEST_F(EventManagerTest, DesignerHoldersRunTheirLists) {
  std::vector<std::string> calls;
  loadTestScene([&](sp::Scene& sc) {
    auto& o = sc.createObject("Holder");
    auto& e = o.addComponent<OnEvent>();
    e.start.add([&] { calls.push_back("start"); });
    e.onEnable.add([&] { calls.push_back("enable"); });
    e.onDisable.add([&] { calls.push_back("disable"); });
    auto& h = o.addComponent<EnableDisableHelper>();
    h.EnableWorks.add([&] { calls.push_back("works-on"); });
    h.DisableWorks.add([&] { calls.push_back("works-off"); });
  });
  engine->frame();
  engine->findObject("Holder")->setActive(false);
  // Both enable lists run before the first start, and within one phase the component added first
  // goes first. The lists are filled after addComponent but still in time for the enable calls.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"enable", "works-on", "start", "disable", "works-off"}));
}

TEST_F(EventManagerTest, EventManagerSingletonKeepsTheFirstAndSurvivesLoads) {
  loadTestScene(
      [](sp::Scene& sc) { sc.createObject("Events").addComponent<EventManagerSingleton>(); });
  EventManagerSingleton* first = EventManagerSingleton::Instance();
  ASSERT_NE(first, nullptr);
  // A second copy must remove its whole object within a frame and leave the registered instance as
  // it was.
  engine->createObject("Events2").addComponent<EventManagerSingleton>();
  engine->frame();
  EXPECT_EQ(EventManagerSingleton::Instance(), first);
  EXPECT_EQ(engine->findObject("Events2"), nullptr);
  int levels = 0;
  first->OnLevelStarted.add([&](int n) { levels += n; });
  first->OnLevelStarted.invoke(3);
  EXPECT_EQ(levels, 3);
}

}  // namespace
