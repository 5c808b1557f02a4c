#include <gtest/gtest.h>

#include "probe.h"
#include "test_support.h"

using sptest::Journal;
using sptest::Probe;

namespace {

class Scenes : public sptest::EngineTest {
 protected:
  Journal j;
  void SetUp() override {
    EngineTest::SetUp();
    // Build indexes follow the order of these calls: "First" is 0 and "Second" is 1.
    engine->addToBuildList("First", [this](sp::Scene& s) {
      auto& keeper = s.createObject("Keeper");
      keeper.addComponent<Probe>(&j, "K");
      // Moves the object out of reach of scene loads, so Keeper survives the switch while Local
      // goes with its scene.
      engine->dontDestroyOnLoad(keeper);
      s.createObject("Local").addComponent<Probe>(&j, "L");
    });
    engine->addToBuildList(
        "Second", [this](sp::Scene& s) { s.createObject("Two").addComponent<Probe>(&j, "T"); });
  }
};

TEST_F(Scenes, BuildListLooksUpNamesWithoutCase) {
  EXPECT_EQ(engine->buildIndexOf("SECOND"), 1);
  EXPECT_EQ(engine->buildIndexOf("missing"), -1);
  // A failed lookup is reported by the return value and the log, and nothing is loaded.
  EXPECT_FALSE(engine->loadScene("missing"));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Scene 'missing' is not in the build list"));
}

TEST_F(Scenes, SurvivorsOutliveLoadsAndSceneChangeIsAnnouncedAfterActivation) {
  engine->loadSceneNow(0);
  std::vector<std::string> changes;
  std::string activeWhenTold;
  // Added after the first load, so only the switch to "Second" is recorded.
  engine->activeSceneChanged.add([&](const std::string& from, const std::string& to) {
    changes.push_back(from + "->" + to);
    // Reads the active scene from inside the handler, which shows that the new one is already in
    // place when listeners are told.
    activeWhenTold = engine->activeScene()->name();
  });
  engine->frame();
  engine->loadScene("second");
  engine->frame();
  EXPECT_EQ(changes, std::vector<std::string>{"First->Second"});
  EXPECT_EQ(activeWhenTold, "Second");
  EXPECT_NE(engine->findObject("Keeper"), nullptr);
  EXPECT_EQ(engine->findObject("Local"), nullptr);
  EXPECT_EQ(engine->activeScene()->buildIndex(), 1);
}

TEST_F(Scenes, ReloadRebuildsTheActiveScene) {
  engine->loadSceneNow(1);
  // The rebuilt object has the same name, so only a reference to the old one can prove that it was
  // replaced.
  sp::Ref<sp::SceneObject> before(engine->findObject("Two"));
  engine->reloadActiveScene();
  engine->frame();
  EXPECT_FALSE(before);
  EXPECT_NE(engine->findObject("Two"), nullptr);
  EXPECT_EQ(engine->activeScene()->name(), "Second");
}

TEST_F(Scenes, BackgroundLoadBuildsNextFrameAndActivatesTheFrameAfter) {
  struct Loader : sp::Component {
    SP_COMPONENT(Loader)
   public:
    std::shared_ptr<sp::SceneLoad> load;
    std::int64_t requestFrame = 0;
    void onUpdate() override {
      // A single request is enough; without this check each update would start another load.
      if (load) return;
      load = engine().loadSceneInBackground("Second");
      requestFrame = engine().time().frameCount();
    }
  };
  engine->loadSceneNow(0);
  // Keeper survives loads, so the component and its request frame can still be read after the
  // switch.
  auto& loader = engine->findObject("Keeper")->addComponent<Loader>();
  engine->frame();  // frame N: the request
  ASSERT_TRUE(loader.load);
  auto load = loader.load;
  EXPECT_FLOAT_EQ(load->progress(), 0.f);
  engine->frame();  // N+1: built at its end
  // 0.9 means built and waiting for activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_EQ(engine->findObject("Two"), nullptr);  // built but not active
  // The two found are on Keeper and Local; the Probe of the built but inactive scene is not
  // counted.
  EXPECT_EQ(engine->findObjectsOfType<Probe>().size(), 2u);
  EXPECT_EQ(engine->activeScene()->name(), "First");
  engine->frame();  // N+2: activated at its end
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine->activeScene()->name(), "Second");
  EXPECT_EQ(engine->time().frameCount(), loader.requestFrame + 2);
}

TEST_F(Scenes, BackgroundLoadWaitsForActivationPermission) {
  engine->loadSceneNow(0);
  auto load = engine->loadSceneInBackground(1);
  // Set before any frame runs, so the scene can be built but not activated during the ten frames
  // below.
  load->allowSceneActivation = false;
  engine->runFrames(10);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine->activeScene()->name(), "First");
  load->allowSceneActivation = true;
  // With the build long done, one frame after permission is enough to activate.
  engine->frame();
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine->activeScene()->name(), "Second");
}

TEST_F(Scenes, TimeScaleBelongsToTheProcess) {
  engine->loadSceneNow(0);
  engine->time().setTimeScale(0.25f);
  engine->loadScene(1);
  engine->frame();
  // Loading a scene does not reset the scale.
  EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.25f);
}

TEST_F(Scenes, LookupsByTypeTagAndName) {
  engine->loadSceneNow(0);
  auto* local = engine->findObject("Local");
  local->setTag("Enemy");
  EXPECT_EQ(engine->findWithTag("Enemy"), local);
  EXPECT_EQ(engine->findObjectsOfType<Probe>().size(), 2u);
  local->setActive(false);
  EXPECT_EQ(engine->findObject("Local"), nullptr);
  // The second argument includes inactive objects.
  EXPECT_EQ(engine->findObject("Local", true), local);
  EXPECT_EQ(engine->findObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(engine->findObjectsOfType<Probe>(true).size(), 2u);
  engine->findObject("Keeper")->setHidden(true);
  // Local is inactive and Keeper is now hidden, so no Probe is left to find.
  EXPECT_EQ(engine->findObjectOfType<Probe>(), nullptr);
}

TEST_F(Scenes, FindByNameFollowsRenamesDestroysAndTheScenesOrder) {
  engine->loadSceneNow(0);
  auto* local = engine->findObject("Local");
  local->setName("Renamed");
  // A rename takes effect at once: the old name stops matching and the new one starts, with no
  // frame between.
  EXPECT_EQ(engine->findObject("Local"), nullptr);
  EXPECT_EQ(engine->findObject("Renamed"), local);
  local->setName("Local");
  EXPECT_EQ(engine->findObject("Local"), local);
  EXPECT_EQ(engine->findObject("Renamed"), nullptr);

  // Several of one name: the active scene before the survivors, parents before children,
  // siblings in order, whatever order they were made in.
  auto& keeperTwin = engine->findObject("Keeper")->createChild("Twin");
  auto& laterRoot = engine->createObject("Twin");
  // The twin under Keeper was made first, yet this one wins because the active scene is searched
  // before the survivors.
  EXPECT_EQ(engine->findObject("Twin"), &laterRoot);
  auto& earlierChild = local->createChild("Twin");
  // Local comes before the "Twin" root in the scene, so its child wins although it was made last.
  EXPECT_EQ(engine->findObject("Twin"), &earlierChild);
  earlierChild.setActive(false);
  EXPECT_EQ(engine->findObject("Twin"), &laterRoot);
  EXPECT_EQ(engine->findObject("Twin", true), &earlierChild);
  engine->destroy(laterRoot);
  EXPECT_EQ(engine->findObject("Twin"), &keeperTwin) << "a doomed object is left out at once";
  keeperTwin.setHidden(true);
  // One twin is doomed, one hidden and one inactive, so the name has no match left.
  EXPECT_EQ(engine->findObject("Twin"), nullptr);
  engine->frame();
  // Deactivation is not destruction: once the doomed root has been freed, this twin can still be
  // found when inactive ones are included.
  EXPECT_EQ(engine->findObject("Twin", true), &earlierChild);

  // Objects made and destroyed every frame under names of their own leave the index small.
  for (int f = 0; f < 100; ++f) {
    // The names run from "Shot0" to "Shot4999", the last from 99 * 50 + 49, so no name is reused.
    for (int i = 0; i < 50; ++i)
      engine->destroy(engine->createObject("Shot" + std::to_string(f * 50 + i)));
    engine->frame();
  }
  EXPECT_EQ(engine->findObject("Shot4999", true), nullptr);
  // Of 5000 names used, fewer than 2100 entries may remain. Stale ones may linger for a while, but
  // they must not pile up without limit.
  EXPECT_LT(engine->namedEntryCount(), 2100);
  EXPECT_EQ(engine->findObject("Local"), local);
}

TEST_F(Scenes, HierarchyQueriesAndReparenting) {
  engine->loadSceneNow(0);
  auto* keeper = engine->findObject("Keeper");
  auto& a = keeper->createChild("A");
  auto& b = a.createChild("B");
  b.addComponent<Probe>(&j, "B");
  // A path is followed step by step, while a bare name is found at any depth.
  EXPECT_EQ(keeper->findDescendant("A/B"), &b);
  EXPECT_EQ(keeper->findDescendant("B"), &b);
  EXPECT_EQ(b.path(), "Keeper/A/B");
  // The search includes the object itself, before its children.
  EXPECT_EQ(keeper->getComponentInChildren<Probe>(), keeper->getComponent<Probe>());
  EXPECT_EQ(b.getComponentInParent<Probe>(), b.getComponent<Probe>());
  a.transform().setLocalPosition({10, 0, 0});
  b.transform().setLocalPosition({0, 1, 0});
  // true keeps the world placement: a at (10, 0, 0) plus the local (0, 1, 0) becomes (10, 1, 0)
  // without a parent.
  b.setParent(nullptr, true);
  EXPECT_TRUE(sp::math::approx(b.transform().position(), {10, 1, 0}));
  b.setParent(&a, false);  // keeps the local placement
  EXPECT_TRUE(sp::math::approx(b.transform().localPosition(), {10, 1, 0}));
  // The kept local (10, 1, 0) is now added to a's (10, 0, 0), so the object moves to x = 20.
  EXPECT_TRUE(sp::math::approx(b.transform().position(), {20, 1, 0}));
  auto& c = a.createChild("C");
  // Moving c to the front pushes b from index 0 to 1.
  c.setSiblingIndex(0);
  EXPECT_EQ(a.child(0), &c);
  EXPECT_EQ(b.siblingIndex(), 1);
}

TEST_F(Scenes, TextFormsAndTypeNames) {
  engine->loadSceneNow(0);
  auto* p = engine->findObject("Local")->getComponent<Probe>();
  EXPECT_STREQ(p->typeName(), "Probe");
  // Object name followed by the type in brackets, the same form that begins the log lines for
  // failing hooks.
  EXPECT_EQ(p->toString(), "Local (Probe)");
}

}  // namespace

// The tag index answers as a walk of the loaded scenes would: the same objects in the same
// order, through retags, deactivation, destruction and scene changes.
TEST_F(Scenes, TagLookupsFromTheIndexMatchAWalkOfTheScenes) {
  engine->loadSceneNow(0);
  auto walk = [&](std::string_view tag) {
    std::vector<sp::SceneObject*> out;
    for (sp::Scene* s : engine->loadedScenes())
      for (sp::SceneObject* o : s->allObjects())
        if (!o->hidden() && !o->isPendingDestroy() && o->activeInHierarchy() && o->compareTag(tag))
          out.push_back(o);
    return out;
  };
  sp::Scene& scene = *engine->activeScene();
  std::vector<sp::SceneObject*> made;
  // Children made before their parents' later siblings, so the walk order is not the
  // creation order.
  auto& a = scene.createObject("A");
  auto& b = scene.createObject("B");
  for (int i = 0; i < 6; ++i) made.push_back(&b.createChild("b" + std::to_string(i)));
  for (int i = 0; i < 6; ++i) made.push_back(&a.createChild("a" + std::to_string(i)));
  made.push_back(&engine->persistentScene().createObject("Kept"));
  for (std::size_t i = 0; i < made.size(); ++i) made[i]->setTag(i % 3 ? "Enemy" : "Player");
  auto same = [&](const char* when) {
    for (const char* tag : {"Enemy", "Player", "Untagged", "Nobody"})
      EXPECT_EQ(engine->findAllWithTag(tag), walk(tag)) << tag << " " << when;
    EXPECT_EQ(engine->findWithTag("Enemy"), walk("Enemy").empty() ? nullptr : walk("Enemy")[0]);
  };
  same("made");
  made[1]->setTag("Player");
  made[1]->setTag("Enemy");  // back again: filed twice, found once
  made[4]->setTag("Untagged");
  same("retagged");
  made[2]->setActive(false);
  a.setActive(false);
  same("deactivated");
  a.setActive(true);
  made[7]->setHidden(true);
  engine->destroy(*made[5]);
  same("being destroyed");
  engine->frame();
  same("destroyed");
  engine->loadSceneNow(1);
  same("another scene");
  EXPECT_EQ(engine->findAllWithTag("Player"), std::vector<sp::SceneObject*>{made.back()});
}
