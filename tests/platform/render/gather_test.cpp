// What the window would draw, read from the scene without a window.
#include <gtest/gtest.h>

#include "platform/gfx/gfx.h"
#include "platform/render/gather.h"
#include "test_support.h"

using namespace sp;
using namespace sp::render;

namespace {
class GatherTest : public sptest::EngineTest {};

// All materials share the name "m", so the tests tell items apart by shape, not by material name.
MaterialPtr colour(Vec4 c) {
  return std::make_shared<Material>("m", c);
}
}  // namespace

TEST_F(GatherTest, TheEnabledCameraWithTheHighestDepthDraws) {
  // Filled in by the scene lambda and kept, so the test can switch cameras off after the scene has
  // loaded.
  Camera* a = nullptr;
  Camera* b = nullptr;
  Camera* off = nullptr;
  loadTestScene([&](Scene& s) {
    SceneObject& o1 = s.createObject("A");
    o1.transform().setPosition({1, 2, 3});
    a = &o1.addComponent<Camera>();
    a->depth = 1.f;
    SceneObject& o2 = s.createObject("B");
    o2.transform().setPosition({4, 5, 6});
    b = &o2.addComponent<Camera>();
    b->depth = 2.f;
    b->fieldOfView = 40.f;
    off = &s.createObject("Off").addComponent<Camera>();
    // The highest depth of the three, on a disabled camera: choosing by depth alone would pick
    // this one.
    off->depth = 9.f;
    off->setEnabled(false);
  });
  SceneView v;
  gatherSceneView(*engine, v);
  ASSERT_TRUE(v.hasCamera);
  EXPECT_EQ(v.camera.position, Vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(v.camera.fovDegrees, 40.f);
  // The switch is instant: the next frame draws from the other camera.
  b->object().setActive(false);
  gatherSceneView(*engine, v);
  EXPECT_EQ(v.camera.position, Vec3(1, 2, 3));
  // B's object is already inactive and the third camera is disabled, so this leaves none. The same
  // view is reused, so hasCamera must be reset by the gather and not keep its earlier true.
  a->setEnabled(false);
  gatherSceneView(*engine, v);
  EXPECT_FALSE(v.hasCamera);
}

TEST_F(GatherTest, RenderersCarryShapePlacementAndMaterial) {
  auto tex = Texture::solid("t", 2, 2, 255, 0, 0);
  loadTestScene([&](Scene& s) {
    SceneObject& car = s.createObject("Car");
    car.transform().setPosition({10, 0, 0});
    car.transform().setLocalScale(Vec3(2.f));
    SceneObject& wheel = car.createChild("Wheel");
    wheel.transform().setLocalPosition({1, 0, 0});
    auto& r = wheel.addComponent<MeshRenderer>(PrimitiveMesh::Cylinder, colour({0, 0, 1, 1}));
    r.meshOffset = {0, 0.5f, 0};
    r.meshScale = {0.5f, 0.5f, 0.5f};
    auto m = colour({1, 1, 1, 1});
    m->emissionEnabled = true;
    m->emissionColor = {1, 0, 0, 1};
    m->mainTexture = tex;
    m->mainTextureScale = {3, 4};
    car.createChild("Lamp").addComponent<MeshRenderer>(PrimitiveMesh::Sphere, m);
    // A disabled renderer and one on an inactive object must both be left out, which is why only
    // two items are expected from four renderers.
    car.createChild("Hidden").addComponent<MeshRenderer>().setEnabled(false);
    SceneObject& gone = car.createChild("Inactive");
    gone.addComponent<MeshRenderer>();
    gone.setActive(false);
  });
  SceneView v;
  gatherSceneView(*engine, v);
  ASSERT_EQ(v.items.size(), 2u);
  // Picks the items by shape, so the test does not depend on the order in which they were
  // gathered.
  const DrawItem& wheel = v.items[0].primitive == Primitive::Cylinder ? v.items[0] : v.items[1];
  const DrawItem& lamp = &wheel == &v.items[0] ? v.items[1] : v.items[0];
  // Object placement, then the renderer's own offset and size inside it.
  Vec3 centre(wheel.model * Vec4(0, 0, 0, 1));
  // The parent's scale applies to the child's position: 10 + 2 * 1 = 12.
  EXPECT_NEAR(centre.x, 12.f, 1e-4f);
  // The mesh offset is scaled as well: 2 * 0.5 = 1.
  EXPECT_NEAR(centre.y, 1.f, 1e-4f);
  // The length of the first column is the x scale, the car's 2 times the mesh's 0.5.
  EXPECT_NEAR(glm::length(Vec3(wheel.model[0])), 1.f, 1e-4f);
  EXPECT_EQ(wheel.colour, Vec4(0, 0, 1, 1));
  EXPECT_EQ(wheel.emission, Vec3(0.f));
  EXPECT_EQ(lamp.primitive, Primitive::Sphere);
  EXPECT_EQ(lamp.emission, Vec3(1, 0, 0));
  // The texture is identified by its address and paired with its revision, so a change in content
  // can be noticed under the same key.
  EXPECT_EQ(lamp.texture.key, tex.get());
  EXPECT_EQ(lamp.texture.version, tex->revision());
  EXPECT_EQ(lamp.textureScale, Vec2(3, 4));
}

TEST_F(GatherTest, TheBrightestDirectionalLightIsTheSunAndOthersArePointLights) {
  loadTestScene([&](Scene& s) {
    SceneObject& dim = s.createObject("Dim");
    // Weaker than the sun at 0.3 against 1.2, and it must not turn into a point light either.
    dim.addComponent<Light>(LightType::Directional, Vec4(1, 0, 0, 1), 0.3f);
    SceneObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});  // straight down
    sun.addComponent<Light>(LightType::Directional, Vec4(1, 1, 0.9f, 1), 1.2f);
    SceneObject& bar = s.createObject("LightBar");
    bar.transform().setPosition({0, 2, 0});
    bar.addComponent<Light>(LightType::Point, Vec4(0, 0, 1, 1), 2.f, 9.f);
    // Zero intensity adds no light, so this one must not be gathered.
    s.createObject("Off").addComponent<Light>(LightType::Point, Vec4(1), 0.f, 9.f);
  });
  SceneView v;
  gatherSceneView(*engine, v);
  EXPECT_TRUE(v.hasSun);
  EXPECT_FLOAT_EQ(v.sunIntensity, 1.2f);
  EXPECT_NEAR(v.sunDirection.y, -1.f, 1e-4f);
  // Only LightBar remains: both directional lights and the zero-intensity light are excluded.
  ASSERT_EQ(v.pointLights.size(), 1u);
  EXPECT_EQ(v.pointLights[0].position, Vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(v.pointLights[0].range, 9.f);
}

TEST_F(GatherTest, PlayingParticlesBecomeFadingCubesAroundTheEmitter) {
  ParticleSystem* ps = nullptr;
  loadTestScene([&](Scene& s) {
    SceneObject& o = s.createObject("Smoke");
    o.transform().setPosition({5, 0, 5});
    ps = &o.addComponent<ParticleSystem>();
    ps->startColor = {1, 0.5f, 0, 1};
    ps->emissionRate = 20.f;
    ps->startLifetime = 1.f;
    ps->startSpeed = 4.f;
  });
  // Particles appear only as the engine runs, so frames must pass before the gather.
  engine->runFrames(30);
  SceneView v;
  gatherSceneView(*engine, v);
  // Without this check, an emitter that produced nothing would pass the comparisons below with
  // zero items.
  ASSERT_GT(ps->particleCount(), 0);
  // At most 64 cubes are expected per system. With 20 particles a second living 1 second, about 20
  // are alive at once, so this scene stays under the cap.
  EXPECT_EQ(static_cast<int>(v.items.size()), std::min(ps->particleCount(), 64));
  for (const DrawItem& d : v.items) {
    EXPECT_EQ(d.primitive, Primitive::Box);
    // The fourth column holds the cube's position. A particle at speed 4 living 1 second stays
    // within 4 units of the emitter.
    EXPECT_LT(glm::length(Vec3(d.model[3]) - Vec3(5, 0, 5)), 4.f * 1.f);
    EXPECT_LE(d.colour.a, 1.f);
  }
  ps->stop(true, true);
  engine->runFrames(2);
  gatherSceneView(*engine, v);
  EXPECT_TRUE(v.items.empty());
}

TEST_F(GatherTest, StaticRenderersAreGatheredAgainOnlyWhenTheirSetChanges) {
  MeshRenderer* wall = nullptr;
  MeshRenderer* kerb = nullptr;
  loadTestScene([&](Scene& s) {
    s.createObject("Cam").addComponent<Camera>();
    SceneObject& w = s.createObject("Wall");
    w.transform().setPosition({1, 0, 0});
    wall = &w.addComponent<MeshRenderer>(PrimitiveMesh::Box, colour({1, 0, 0, 1}));
    wall->isStatic = true;
    SceneObject& k = s.createObject("Kerb");
    k.transform().setPosition({2, 0, 0});
    kerb = &k.addComponent<MeshRenderer>(PrimitiveMesh::Box, colour({0, 1, 0, 1}));
    kerb->isStatic = true;
    s.createObject("Car").addComponent<MeshRenderer>(PrimitiveMesh::Box, colour({0, 0, 1, 1}));
  });
  SceneView v;
  gatherSceneView(*engine, v);
  ASSERT_EQ(v.items.size(), 1u);
  EXPECT_EQ(v.items[0].colour, Vec4(0, 0, 1, 1));
  ASSERT_EQ(v.staticItems.size(), 2u);
  const std::uint64_t key = v.staticKey;
  EXPECT_NE(key, 0u);
  // The same set: kept as gathered (a static renderer does not move, so a move is not read).
  wall->object().transform().setPosition({5, 0, 0});
  gatherSceneView(*engine, v);
  EXPECT_EQ(v.staticKey, key);
  EXPECT_EQ(Vec3(v.staticItems[0].model[3]), Vec3(1, 0, 0));
  // One hidden: a new set, gathered again whole.
  kerb->setEnabled(false);
  gatherSceneView(*engine, v);
  EXPECT_NE(v.staticKey, key);
  ASSERT_EQ(v.staticItems.size(), 1u);
  EXPECT_EQ(Vec3(v.staticItems[0].model[3]), Vec3(5, 0, 0));
  // Shown again: the first set's key again. Then none left: nothing static.
  kerb->setEnabled(true);
  gatherSceneView(*engine, v);
  EXPECT_EQ(v.staticKey, key);
  EXPECT_EQ(v.staticItems.size(), 2u);
  engine->destroy(wall->object());
  engine->destroy(kerb->object());
  engine->frame();
  gatherSceneView(*engine, v);
  EXPECT_EQ(v.staticKey, 0u);
  EXPECT_TRUE(v.staticItems.empty());
}
