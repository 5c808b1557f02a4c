// Follow cameras keep out of walls: with a building between the target and the camera's
// place, the camera stands in front of it; with none, at its full distance. Smaller things
// between the two fade instead, and get their own opacity back once clear.
#include <gtest/gtest.h>

#include "packages_fixture.h"
#include "platform/gfx/mesh_renderer.h"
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

TEST_F(CameraClearance, AWallBesideTheLineKeepsTheCameraClearOfItToo) {
  // The wall's face runs 0.15 m beside the line from the target to the camera's place: a ray
  // passes it, the camera standing there would have its near plane in it.
  loadTestScene([](sp::Scene& s) { addBox(s, "Wall", {0.4f, 1.f, -7.f}, {0.5f, 6.f, 6.f}); });
  engine->frame();
  const std::uint32_t city = sp::layerBit(sp::kDefaultLayer);
  Vec3 at = sp::clearOfWalls(*engine, {0.f, 1.f, 0.f}, {0.f, 1.f, -7.f}, city);
  EXPECT_GT(at.z, -4.f) << "in front of where the wall begins";
  EXPECT_LT(at.z, -3.f) << "and no nearer than it must";
}

TEST_F(CameraClearance, SmallThingsBetweenFadeAndTheirOpacityComesBack) {
  for (const char* which : {"robot", "bike"}) {
    SCOPED_TRACE(which);
    sp::MeshRenderer* post = nullptr;
    sp::MeshRenderer* far = nullptr;
    sp::Scene& s = loadTestScene([&](sp::Scene& sc) {
      // A post (a tree's trunk, a car) between the target and the camera, another far off.
      auto& p = addBox(sc, "Post", {0.f, 1.5f, -2.5f}, {0.6f, 3.f, 0.6f});
      post = &p.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Box);
      post->isStatic = true;  // as the city's trees are
      auto& f = addBox(sc, "FarPost", {10.f, 1.5f, -2.5f}, {0.6f, 3.f, 0.6f});
      far = &f.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Box);
    });
    auto& target = s.createObject("Target");
    auto& cam = s.createObject("Camera");
    sp::OccluderFade* fade = nullptr;
    if (std::string(which) == "robot") {
      auto& c = cam.addComponent<sp::ThirdPersonCamera>();
      c.target = &target.transform();
      fade = &c.fade;
    } else {
      auto& c = cam.addComponent<sp::BikeCamera>();
      c.setTarget(&target.transform());
      fade = &c.fade;
    }
    fade->mask = sp::layerBit(sp::kDefaultLayer);
    engine->runFrames(60);
    EXPECT_LT(cam.transform().position().z, -3.f) << "a post does not pull the camera in";
    EXPECT_TRUE(fade->isFaded(*post));
    EXPECT_LT(post->material().color.a, 0.5f) << "the post between is see-through";
    EXPECT_FALSE(post->isStatic) << "drawn on its own while faded, not from the merged meshes";
    EXPECT_FALSE(fade->isFaded(*far));
    EXPECT_FLOAT_EQ(far->material().color.a, 1.f);
    post->object().transform().setPosition({6.f, 1.5f, -2.5f});
    engine->runFrames(5);
    EXPECT_FALSE(fade->isFaded(*post));
    EXPECT_FLOAT_EQ(post->material().color.a, 1.f) << "clear again, it is solid again";
    EXPECT_TRUE(post->isStatic);
    post->object().transform().setPosition({0.f, 1.5f, -2.5f});
    engine->runFrames(5);
    ASSERT_TRUE(fade->isFaded(*post));
    cam.setActive(false);
    EXPECT_FLOAT_EQ(post->material().color.a, 1.f) << "a camera switched off gives it back";
  }
}

}  // namespace
}  // namespace sptest
