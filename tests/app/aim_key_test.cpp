// auto.aim=enemy: the robot camera is dragged round to the nearest enemy, as a finger on the aim
// pad would, and lets go when no enemy is left.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/automation/automation.h"
#include "app/automation/keys.h"
#include "platform/input/input.h"
#include "platform/packages/character.h"
#include "test_support.h"

namespace {

using sp::Vec3;

// Seen from the origin, Near stands about 14 units away at heading 45 and Far 40 units away at
// heading 270, so distance and direction both tell them apart.
class AimKeyTest : public sptest::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine->addToBuildList("Test", [](sp::Scene& s) {
      sp::SceneObject& robot = s.createObject("Robot");
      robot.setTag("Player");
      sp::SceneObject& cam = s.createObject("RobotCamera");
      cam.addComponent<sp::ThirdPersonCamera>().target = &robot.transform();
      for (auto [name, at] :
           {std::pair{"Far", Vec3(-40.f, 0.f, 0.f)}, std::pair{"Near", Vec3(10.f, 0.f, 10.f)}}) {
        sp::SceneObject& e = s.createObject(name);
        e.setTag("Enemy");
        e.transform().setPosition(at);
      }
    });
    automation = &app::automation::Automation::of(*engine);
    engine->loadSceneNow(0);
  }
  // Stores the key first, then has the library read it from the settings; the reason for a refusal
  // is kept in lastError.
  bool configure(const char* value) {
    engine->settings().set("auto.aim", value);
    std::string error;
    bool ok = app::automation::configure(*automation, error);
    lastError = error;
    return ok;
  }
  sp::ThirdPersonCamera& camera() { return *engine->findObjectOfType<sp::ThirdPersonCamera>(); }
  app::automation::Automation* automation = nullptr;
  std::string lastError;
};

TEST_F(AimKeyTest, TheCameraTurnsToTheNearestEnemyThroughTheAimPad) {
  ASSERT_TRUE(configure("enemy"));
  bool dragged = false;
  // The drag is noted over all 30 frames, since it need not still be going on in the last one.
  for (int i = 0; i < 30; ++i) {
    engine->frame();
    dragged = dragged || sp::Input::of(*engine).aimPad("AimPad").dragging;
  }
  EXPECT_TRUE(dragged) << "through the pad, not by setting the camera";
  EXPECT_NEAR(sp::math::deltaAngle(camera().yaw(), 45.f), 0.f, 1.f) << "towards Near";
  // Retagging takes Near out of the search without destroying it, which leaves Far as the nearest
  // enemy.
  engine->findObject("Near")->setTag("Untagged");
  engine->runFrames(30);
  // deltaAngle compares round the circle, so a yaw of -90 would pass as 270 too.
  EXPECT_NEAR(sp::math::deltaAngle(camera().yaw(), 270.f), 0.f, 1.f) << "then Far";
  engine->findObject("Far")->setTag("Untagged");
  // The pad has to be let go within three frames of the last enemy losing its tag.
  engine->runFrames(3);
  EXPECT_FALSE(sp::Input::of(*engine).aimPad("AimPad").dragging) << "no enemy: hands off";
}

TEST_F(AimKeyTest, AnyOtherValueIsMalformed) {
  EXPECT_FALSE(configure("civilians"));
  // The message must name the key, so that a user with several keys can tell which one was
  // refused.
  EXPECT_NE(lastError.find("auto.aim"), std::string::npos) << lastError;
}

}  // namespace
