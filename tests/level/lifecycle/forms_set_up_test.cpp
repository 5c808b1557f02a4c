// The model selection, the spawn placement and the health bar on bad or missing data.
#include "forms/active_player_script.h"
#include "level/level_fixture.h"

namespace leveltest {
namespace {

using FormsSetUp = LevelTest;

// Robot index 7 is past the one-entry robot list, so no robot may come on. The car choice has to
// survive that: car index 1 still picks Car1, although the robot index is of no use as an index
// here.
TEST_F(FormsSetUp, IndicesPastTheListsAreSkipped) {
  makeRoot();
  root->SetCurrentRobotIndex(7);
  root->SetCurrentCarIndex(1);
  EnableSelectedTransformationVehicleAndRobot* sel = nullptr;
  sp::SceneObject *robot0 = nullptr, *car0 = nullptr, *car1 = nullptr;
  loadTestScene([&](sp::Scene& s) {
    robot0 = &s.createObject("Robot0");
    // Everything starts switched off, so whatever is active after the run was switched on by the
    // selector.
    robot0->setActive(false);
    car0 = &s.createObject("Car0");
    car0->setActive(false);
    car1 = &s.createObject("Car1");
    car1->setActive(false);
    sel = &s.createObject("Selector").addComponent<EnableSelectedTransformationVehicleAndRobot>();
    sel->robots = {sp::Ref<sp::SceneObject>(robot0)};
    sel->robotCharacters = {sp::Ref<sp::SceneObject>(robot0)};
    sel->vehiclesList = {{{sp::Ref<sp::SceneObject>(car0), sp::Ref<sp::SceneObject>(car1)}}};
  });
  runSeconds(0.1);
  EXPECT_FALSE(robot0->activeSelf());  // robot index 7: nothing to show
  EXPECT_FALSE(car0->activeSelf());
  EXPECT_TRUE(car1->activeSelf());
}

TEST_F(FormsSetUp, NoSpawnPointsLeaveTheObjectWhereItIs) {
  sp::SceneObject* o = nullptr;
  loadTestScene([&](sp::Scene& s) {
    o = &s.createObject("Player");
    o->transform().setPosition({3.f, 0.f, 4.f});
    auto& spawn = o->addComponent<SetPlayerPositionBasedOnSpawnPoint>();
    // The list has a size of one but holds an empty reference, so testing for an empty list alone
    // would not protect the position.
    spawn.spawnPoints = {sp::Ref<sp::Transform>()};  // an entry whose point is gone
  });
  runFrames(1);
  EXPECT_EQ(o->transform().position(), sp::Vec3(3.f, 0.f, 4.f));
}

TEST_F(FormsSetUp, AHealthBarWithoutAMaximumReadsEmpty) {
  loadLevel();
  clickOk();
  lgm->maxHealth = 0.f;
  lgm->ReduceHealth(10.f);
  EXPECT_EQ(lgm->newUI.healthImage->fillAmount(), 0.f);
  EXPECT_EQ(lgm->currentHealth, 990.f);
}

}  // namespace
}  // namespace leveltest
