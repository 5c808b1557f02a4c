/*
 * Builds the scene afresh on each call and leaves raw pointers to its parts in the fixture, so
 * that a test can start a mission through the selector and read the effects on the container, the
 * pop-up and the deal. The level preference is written before the scene loads, and one frame runs
 * after the load before the test gets control. Each build replaces the pointers, so a test must
 * fetch its missions again after calling it a second time.
 */
#include "mission_fixture.h"

#include "platform/physics/collider.h"

namespace missiontest {

void MissionTest::SetUp() {
  EngineTest::SetUp();
  sp::ServiceHub::get().analytics().setCollectionEnabled(true);
}

void MissionTest::build(int selectedLevel) {
  engine->prefs().setInt(MegaMissionManager::kCurrentSelectedLevelPref, selectedLevel);
  loadTestScene([this](sp::Scene& s) {
    auto& c = s.createObject("EnemyContainer");
    container = &c.addComponent<EnemyContainer>();
    container->enemies.push_back(sp::makeTemplate("AiRobot1", [](sp::SceneObject& o) {
      o.setTag("Enemy");
      o.addComponent<sp::BoxCollider>();
    }));
    container->chasePoint.push_back(sp::makeTemplate("ReachPointWater", {}));
    container->chasePoint.push_back(sp::makeTemplate("ReachPoint", {}));
    // Tests call build in a loop, so the pointers into the previous scene are dropped before the
    // new cars are added.
    chaseCars.clear();
    for (int i = 0; i < 2; ++i) {
      auto& car = s.createObject("ChaseCar" + std::to_string(i));
      container->aiCars.push_back(&car);
      chaseCars.push_back(&car);
    }

    auto& pop = s.createObject("Objective");
    objective = &pop.addComponent<ObjectiveManager>();
    auto& panel = pop.createChild("panel");
    objective->panel = &panel;
    objective->txt = &panel.createChild("txt").addComponent<sp::Text>();
    objective->missionStatement = &panel.createChild("heading").addComponent<sp::Text>();
    panel.setActive(false);

    auto& points = s.createObject("Points");
    std::vector<sp::Ref<sp::Transform>> at;
    for (int i = 0; i < 3; ++i) {
      auto& p = points.createChild("P" + std::to_string(i));
      // The points lie at x = 0, 10 and 20 with z = 20. The missions share them, so target i of an
      // Enemies mission is expected at (10 * i, 0, 20).
      p.transform().setPosition({10.f * i, 0.f, 20.f});
      at.push_back(&p.transform());
    }

    auto& dealObj = s.createObject("Deal");
    deal = &dealObj.addComponent<DrugDealManager>();
    deal->gm = {sp::makeTemplate("Van", {}), sp::makeTemplate("Crate", {})};
    // Two templates and two points pair up exactly; a test that wants a mismatch adds to one list.
    deal->lm = {at[0], at[1]};

    auto& m = s.createObject("MegaMissionManager");
    mega = &m.addComponent<MegaMissionManager>();
    mega->objectiveEnd = {"Done one.", "Done two.", "Done three."};
    struct GroupSpec {
      MissionName kind;
      std::vector<std::string> names;
    };
    // The order is fixed: tests reach a mission by semi(group, index), with 0 for Enemies, 1 for
    // MissionReach and 2 for Chase.
    const GroupSpec groups[] = {{MissionName::Enemies, {"Enemies1", "Enemies2"}},
                                {MissionName::MissionReach, {"Reach4", "Reach5"}},
                                {MissionName::Chase, {"Chase1"}}};
    for (const auto& g : groups) {
      auto& go = m.createChild(missionNameText(g.kind));
      auto& group = go.addComponent<MissionManager>();
      group.missionName = g.kind;
      for (const auto& n : g.names) {
        auto& semi = go.createChild(n).addComponent<SemiMission>();
        semi.missionStatement = "Statement of " + n;
        semi.startHeading = "Heading of " + n;
        semi.endHeading = "End of " + n;
        semi.totalEnemiesToSpawn = g.kind == MissionName::Enemies ? 3 : 1;
        semi.position = at;
        if (g.kind == MissionName::MissionReach) semi.checkPeriod = 0.f;
        group.semiMission.push_back(&semi);
      }
      mega->missions.push_back(&group);
    }
    // Only "Enemies1" carries the deal, so tests of the deal's lifetime have to start that
    // mission.
    semi(0, 0)->aiMission = true;
    semi(0, 0)->drug = deal;
  });
  engine->frame();
}

}  // namespace missiontest
