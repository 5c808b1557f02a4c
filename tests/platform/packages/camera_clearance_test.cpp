// Follow cameras keep out of walls: with a building between the target and the camera's
// place, the camera stands in front of it; with none, at its full distance.
#include <gtest/gtest.h>

#include "packages_fixture.h"
#include "platform/packages/bike.h"
#include "platform/packages/camera_clearance.h"
#include "platform/packages/character.h"

namespace sptest {
namespace {

using sp::Vec3;

class CameraClearance : public PackagesTest {};

TEST_F(CameraClearance, ARayFromTheTargetStopsAtTheFirstWall) {
  loadTestScene([](sp::Scene& s) {
    addBox(s, "Wall", {0.f, 1.f, -3.f}, {10.f, 6.f, 0.5f});
    addBox(s, "Pickup", {8.f, 1.f, -3.f}, {1.f, 1.f, 1.f}, true);
  });
  engine->frame();
  const std::uint32_t city = sp::layerBit(sp::kDefaultLayer);
  Vec3 behind = sp::clearOfWalls(*engine, {0.f, 1.f, 0.f}, {0.f, 1.f, -7.f}, city);
  EXPECT_NEAR(behind.z, -2.75f + sp::kCameraWallMargin, 0.05f) << "in front of the wall";
  Vec3 open = sp::clearOfWalls(*engine, {4.f, 1.f, 0.f}, {4.f, 1.f, -7.f}, 0u);
  EXPECT_FLOAT_EQ(open.z, -7.f) << "nothing of the mask in the way";
  Vec3 trigger = sp::clearOfWalls(*engine, {8.f, 1.f, 0.f}, {8.f, 1.f, -7.f}, city);
  EXPECT_FLOAT_EQ(trigger.z, -7.f) << "a trigger is no wall";
}

TEST_F(CameraClearance, TheRobotAndBikeCamerasStayOnTheTargetsSideOfAWall) {
  for (bool wall : {false, true}) {
    for (const char* which : {"robot", "bike"}) {
      SCOPED_TRACE(std::string(which) + (wall ? " with a wall" : " in the open"));
      sp::Scene& s = loadTestScene([wall](sp::Scene& sc) {
        if (wall) addBox(sc, "Wall", {0.f, 2.f, -2.5f}, {20.f, 8.f, 0.5f});
      });
      auto& target = s.createObject("Target");
      auto& cam = s.createObject("Camera");
      if (std::string(which) == "robot")
        cam.addComponent<sp::ThirdPersonCamera>().target = &target.transform();
      else
        cam.addComponent<sp::BikeCamera>().setTarget(&target.transform());
      engine->runFrames(60);
      const float z = cam.transform().position().z;
      if (wall)
        EXPECT_GT(z, -2.25f) << "never behind the wall";
      else
        EXPECT_LT(z, -3.f) << "at its distance";
    }
  }
}

}  // namespace
}  // namespace sptest
