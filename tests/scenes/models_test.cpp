// The player's models: their parts, and the components that pose them from game state.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "scenes/models/bike_model.h"
#include "scenes/models/flying_vehicle_model.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/model_poses.h"
#include "scenes/models/police_car_model.h"
#include "scenes/models/robot_model.h"
#include "scenes/models/transformation_robot_model.h"
#include "test_support.h"

namespace {

using sp::Vec3;

class ModelsTest : public sptest::EngineTest {};

TEST_F(ModelsTest, EachCarIndexHasItsOwnPaintAndAFullCar) {
  // Filled inside the loader callback and compared after it, once all six cars have been built.
  std::vector<sp::Vec4> paints;
  loadTestScene([&](sp::Scene& s) {
    for (int i = 0; i < 6; ++i) {
      sp::SceneObject& car = s.createObject("Car" + std::to_string(i));
      scenes::PoliceCarModel m = scenes::buildPoliceCarModel(car, i);
      // A failed ASSERT returns from the lambda only, so the test body would still go on to
      // compare the paints gathered so far.
      ASSERT_NE(m.body, nullptr);
      for (sp::Transform* w : m.wheels) {
        ASSERT_NE(w, nullptr);
        // Wheels are the car's own children so the car controller can place them.
        EXPECT_EQ(w->parent(), &car.transform());
      }
      EXPECT_EQ(m.redLights.size(), 1u);
      EXPECT_EQ(m.blueLights.size(), 1u);
      EXPECT_FALSE(m.flashers.empty());
      paints.push_back(
          m.body->findChild("Hull")->getComponent<sp::MeshRenderer>()->material().color);
      // A model is looks only: no colliders anywhere under it.
      EXPECT_TRUE(car.getComponentsInChildren<sp::Collider>(true).empty());
    }
  });
  // Starting j at i + 1 compares each pair once and no car with itself: six paints give 15
  // comparisons.
  for (size_t i = 0; i < paints.size(); ++i)
    for (size_t j = i + 1; j < paints.size(); ++j)
      EXPECT_NE(paints[i], paints[j]) << "cars " << i << " and " << j;
}

TEST_F(ModelsTest, LampsGlowOnlyWhileTheirLightIsLit) {
  scenes::PoliceCarModel m;
  loadTestScene([&](sp::Scene& s) { m = scenes::buildPoliceCarModel(s.createObject("Car"), 0); });
  sp::Light* red = m.redLights[0];
  auto* glow = red->object().getComponent<scenes::models::LampGlow>();
  auto* r = red->object().getComponent<sp::MeshRenderer>();
  // The glow is read after a stepped frame, here and again after the light is switched off, so the
  // component has had a frame to follow its light.
  engine->runFrames(1);
  EXPECT_TRUE(glow->lit());
  EXPECT_TRUE(r->material().emissionEnabled);
  red->setEnabled(false);
  engine->runFrames(1);
  EXPECT_FALSE(glow->lit());
  EXPECT_FALSE(r->material().emissionEnabled);
  // Losing emission is not enough: the unlit lamp's own red must also drop below half.
  EXPECT_LT(r->material().color.x, 0.5f);
}

TEST_F(ModelsTest, RobotLimbsSwingWithTheAnimatorsSpeed) {
  scenes::RobotModel m;
  loadTestScene([&](sp::Scene& s) { m = scenes::buildRobotModel(s.createObject("Robot"), 2); });
  ASSERT_NE(m.animator, nullptr);
  auto* swing = m.root->getComponent<scenes::models::LimbSwing>();
  // The peak swing angle over the run has to fall between minPeak and maxPeak for the given speed.
  struct Row {
    float speed;
    float minPeak, maxPeak;
  };
  // Standing still keeps the limbs straight; walking swings them; sprinting no wider.
  for (Row row : {Row{0.f, 0.f, 0.01f}, Row{1.75f, 15.f, 20.5f}, Row{7.5f, 35.f, 40.5f}}) {
    // Starts again for each speed, so a wide swing in one row cannot satisfy the next. The
    // absolute value counts a swing to either side.
    float peak = 0.f;
    for (int f = 0; f < 120; ++f) {
      m.animator->setFloat("Speed", row.speed);
      engine->runFrames(1);
      peak = std::max(peak, std::abs(swing->swingAngle()));
    }
    EXPECT_GE(peak, row.minPeak) << "speed " << row.speed;
    EXPECT_LE(peak, row.maxPeak) << "speed " << row.speed;
    // Legs swing opposite each other: one's turn undoes the other's.
    sp::Quat both = m.leftLeg->localRotation() * m.rightLeg->localRotation();
    // Opposite turns multiply to no turn, whose w is 1 or -1, as both signs mean the same
    // rotation; hence the absolute value. With 20 and -20 degrees w is 1, but two legs both at 20
    // would make a 40 degree turn with w about 0.94 and fail.
    EXPECT_NEAR(std::abs(both.w), 1.f, 1e-4f);
  }
}

TEST_F(ModelsTest, TransformationRobotUnfoldsFromCarToRobotAndBack) {
  scenes::TransformationRobotModel m;
  loadTestScene([&](sp::Scene& s) {
    m = scenes::buildTransformationRobotModel(s.createObject("TransformationRobot"), 1, 3);
  });
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(m.pose->blend(), 0.f);
  sp::Transform* hull = m.pose->parts[0].transform.get();
  // Must be read while the blend is still 0: it is the base for the raised chest and for the
  // return to car shape below.
  float carHeight = hull->localPosition().y;

  m.animator->play("CarToRobot");
  // Halfway through the clip the blend is checked against a band of 0.15 either side of one half,
  // which a pose that jumped straight to the end would miss.
  engine->runGameSeconds(scenes::kCarToRobotClip / 2.f);
  float mid = m.pose->blend();
  EXPECT_GT(mid, 0.35f);
  EXPECT_LT(mid, 0.65f);
  // The extra 0.1 s carries the run past the clip's end, so this also shows that the blend stays
  // at 1 there.
  engine->runGameSeconds(scenes::kCarToRobotClip / 2.f + 0.1f);
  EXPECT_FLOAT_EQ(m.pose->blend(), 1.f);
  // The hull's front half is now the robot's chest, well above the car's height.
  EXPECT_GT(hull->localPosition().y, carHeight + 0.5f);

  m.animator->play("RobotToCar");
  engine->runGameSeconds(scenes::kRobotToCarClip + 0.1f);
  EXPECT_FLOAT_EQ(m.pose->blend(), 0.f);
  EXPECT_NEAR(hull->localPosition().y, carHeight, 1e-4f);
}

TEST_F(ModelsTest, WingsOpenWithTheirStateAndKeepThePoseOnceTheAnimatorStops) {
  scenes::FlyingVehicleModel m;
  loadTestScene(
      [&](sp::Scene& s) { m = scenes::buildFlyingVehicleModel(s.createObject("Fly"), 0); });
  auto* pose = m.wings->getComponent<scenes::models::WingPose>();
  engine->runFrames(2);
  EXPECT_FLOAT_EQ(pose->openness(), 0.f);
  m.wingAnimator->play("OpenWings");
  engine->runGameSeconds(scenes::kWingClip + 0.1f);
  EXPECT_FLOAT_EQ(pose->openness(), 1.f);
  // With the animator off, several frames pass to show that the wings hold their last pose and do
  // not fall back to closed.
  m.wingAnimator->setEnabled(false);
  engine->runFrames(5);
  EXPECT_FLOAT_EQ(pose->openness(), 1.f);
  // Switched on again before the closing state is played, so that the animator can drive the wings
  // once more.
  m.wingAnimator->setEnabled(true);
  m.wingAnimator->play("CloseWings");
  engine->runGameSeconds(scenes::kWingClip + 0.1f);
  EXPECT_FLOAT_EQ(pose->openness(), 0.f);
}

TEST_F(ModelsTest, BikeHangsUnderItsLeanModel) {
  scenes::BikeModel m;
  loadTestScene([&](sp::Scene& s) { m = scenes::buildBikeModel(s.createObject("Bike"), 0); });
  ASSERT_NE(m.leanModel, nullptr);
  EXPECT_EQ(m.leanModel->name(), "LeanModel");
  // Being below the lean model in the hierarchy is what makes the wheel tilt along when that model
  // is turned.
  EXPECT_TRUE(m.frontWheel->isChildOf(m.leanModel->transform()));
  EXPECT_GT(m.frontWheel->localPosition().z, m.rearWheel->localPosition().z);
}

}  // namespace
