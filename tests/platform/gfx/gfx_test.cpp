/*
 * Checks materials, renderers, cameras, particle systems and textures by querying them, without
 * looking at a drawn picture. Most tests build objects in loadTestScene(), keep plain pointers to
 * the components, then change them or run the engine and ask again. Cameras are compared with
 * positions worked out by hand and also with their own rays and matrices, so the separate mappings
 * have to agree. An unturned camera looks along +z, and screen y grows upward from the bottom
 * edge.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"
#include "test_support.h"

using namespace sp;

namespace {

class GfxTest : public sptest::EngineTest {};

// Compares axis by axis, so a failure shows which one is off. eps is an absolute difference in the
// units of the vectors, which are pixels for screen points.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(GfxTest, OwnMaterialCopyLeavesSharedMaterialAlone) {
  auto red = std::make_shared<Material>("Red", Color::red());
  MeshRenderer *a = nullptr, *b = nullptr;
  loadTestScene([&](Scene& s) {
    a = &s.createObject("A").addComponent<MeshRenderer>(PrimitiveMesh::Box, red);
    b = &s.createObject("B").addComponent<MeshRenderer>(PrimitiveMesh::Sphere, red);
  });
  engine->frame();
  // The first call gives this renderer its own copy of red. own refers to that copy, so it must
  // not be used once setSharedMaterial() has dropped it.
  Material& own = a->material();
  own.color = Color::black();
  own.emissionEnabled = true;
  EXPECT_EQ(red->color, Color::red());
  EXPECT_FALSE(red->emissionEnabled);
  EXPECT_EQ(b->sharedMaterial(), red);
  // After the copy is made, sharedMaterial() on this renderer no longer reports red, while b still
  // does.
  EXPECT_NE(a->sharedMaterial(), red);
  // A second call returns the same copy, not a fresh one.
  EXPECT_EQ(&a->material(), &own);
  // Replacing the shared material drops the copy.
  a->setSharedMaterial(red);
  EXPECT_EQ(a->sharedMaterial(), red);
  // Asking again after red is put back makes another copy, so red itself is not handed out for
  // changes.
  EXPECT_NE(&a->material(), red.get());

  MeshRenderer* bare = &engine->createObject("Bare").addComponent<MeshRenderer>();
  // A renderer given no material still hands out one to change, and it starts white.
  EXPECT_EQ(bare->material().color, Color::white());
}

TEST_F(GfxTest, EmissionChangesShownColour) {
  Material m("Siren", Color::rgb(0.2f, 0.f, 0.f));
  EXPECT_EQ(m.shownColor(), m.color);
  m.emissionEnabled = true;
  m.emissionColor = Color::rgb(1.f, 0.f, 0.5f);
  // With emission on, the emission colour is shown in place of the base colour.
  EXPECT_EQ(m.shownColor(), Color::rgb(1.f, 0.f, 0.5f));
}

TEST_F(GfxTest, RendererBoundsFollowPlacementScaleAndParent) {
  struct Case {
    PrimitiveMesh mesh;
    Vec3 pos, euler, scale;
    Vec3 center, size;
  };
  // Bounds are boxes along the world axes that enclose the turned mesh. A 2 × 1 × 4 box turned 90°
  // about y becomes 4 × 1 × 2, and a unit box turned 45° spans its diagonal, √2 ≈ 1.41421. The
  // cylinder is 2 high, so tipping it about z lays that length along x. The plane has no
  // thickness.
  const Case cases[] = {
      {PrimitiveMesh::Box, {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
      {PrimitiveMesh::Box, {0, 0, 0}, {0, 0, 0}, {2, 4, 6}, {0, 0, 0}, {2, 4, 6}},
      {PrimitiveMesh::Box, {0, 0, 0}, {0, 90, 0}, {2, 1, 4}, {0, 0, 0}, {4, 1, 2}},
      {PrimitiveMesh::Box, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1.41421f, 1, 1.41421f}},
      {PrimitiveMesh::Capsule, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 2, 1}},
      {PrimitiveMesh::Cylinder, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {2, 1, 1}},
      {PrimitiveMesh::Plane, {0, 0, 0}, {0, 0, 0}, {10, 1, 10}, {0, 0, 0}, {10, 0, 10}},
  };
  loadTestScene();
  SceneObject& parent = engine->createObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  for (const Case& c : cases) {
    SceneObject& o = engine->createObject("R");
    o.transform().setPosition(c.pos);
    o.transform().setEulerAngles(c.euler);
    o.transform().setLocalScale(c.scale);
    auto& r = o.addComponent<MeshRenderer>(c.mesh);
    // No frame runs between placing the object and asking, so bounds() has to follow the current
    // transform.
    Bounds b = r.bounds();
    expectNear(b.center, c.center);
    expectNear(b.size, c.size);
    // Under a moved parent the box moves with it.
    o.setParent(&parent, false);
    // Passing false to setParent() keeps the local placement rather than the world one, which is
    // why the centre shifts by the parent's 10 along x.
    expectNear(r.bounds().center, c.center + Vec3(10, 0, 0));
  }
}

TEST_F(GfxTest, RendererVisibilityFollowsEnableAndActivation) {
  MeshRenderer* r = nullptr;
  loadTestScene([&](Scene& s) { r = &s.createObject("Debris").addComponent<MeshRenderer>(); });
  engine->frame();
  EXPECT_TRUE(r->isVisible());
  r->setEnabled(false);
  EXPECT_FALSE(r->isVisible());
  // Enabled again first, so that the next false can only come from the inactive object.
  r->setEnabled(true);
  r->object().setActive(false);
  EXPECT_FALSE(r->isVisible());
}

TEST_F(GfxTest, CameraProjectsWorldPointsToTheScreen) {
  Camera* cam = nullptr;
  loadTestScene([&](Scene& s) {
    auto& o = s.createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0, 0, -10});
    cam = &o.addComponent<Camera>();
  });
  engine->frame();
  const float W = 1920, H = 1080;
  // Straight ahead: the centre, at its distance.
  expectNear(cam->worldToScreenPoint({0, 0, 0}, W, H), {W / 2, H / 2, 10});
  // Right and up go right and up; behind gives a negative depth.
  Vec3 p = cam->worldToScreenPoint({1, 1, 0}, W, H);
  EXPECT_GT(p.x, W / 2);
  EXPECT_GT(p.y, H / 2);
  EXPECT_LT(cam->worldToScreenPoint({0, 0, -20}, W, H).z, 0.f);
  // The top edge of a 60-degree view at distance 10 lies tan(30°)·10 above the axis.
  float top = std::tan(30.f * math::kDegToRad) * 10.f;
  // The height is about 5.77 and lands on y = 1080; the wider tolerance is still only a twentieth
  // of a pixel.
  expectNear(cam->worldToScreenPoint({0, top, 0}, W, H), {W / 2, H, 10}, 0.05f);
  // The ray through a projected point passes through the point.
  Vec3 world{3, -2, 5};
  Vec3 sp = cam->worldToScreenPoint(world, W, H);
  CameraRay ray = cam->screenPointToRay({sp.x, sp.y}, W, H);
  Vec3 toPoint = world - ray.origin;
  // Projects the point onto the ray to find the nearest place on it, which takes a direction of
  // unit length. If the ray missed the point, the two would differ by more than the tolerance.
  float along = glm::dot(toPoint, ray.direction);
  expectNear(ray.origin + ray.direction * along, world, 1e-2f);
  EXPECT_TRUE(cam->isInView({0, 0, 0}, W / H));
  EXPECT_FALSE(cam->isInView({0, 0, -20}, W / H));
  // Turning the camera turns the view: a camera facing +x sees (10,0,-10) in the centre.
  cam->transform().setEulerAngles({0, 90, 0});
  expectNear(cam->worldToScreenPoint({10, 0, -10}, W, H), {W / 2, H / 2, 10});
  // The projection matrix agrees with the screen mapping.
  Vec4 clip = cam->projectionMatrix(W / H) * cam->viewMatrix() * Vec4(10, 3, -8, 1);
  Vec3 s2 = cam->worldToScreenPoint({10, 3, -8}, W, H);
  // Dividing by w gives -1 to 1, and halving and adding 0.5 turns that into a share of the screen.
  // The point is 10 ahead and 3 up, so y is 3 / 5.77 ≈ 0.52, a share of 0.76, or about 821 pixels.
  EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * W, s2.x, 0.5f);
  EXPECT_NEAR((clip.y / clip.w * 0.5f + 0.5f) * H, s2.y, 0.5f);
}

TEST_F(GfxTest, MainCameraPrefersTheTaggedEnabledOne) {
  Camera *other = nullptr, *main = nullptr;
  loadTestScene([&](Scene& s) {
    other = &s.createObject("FlightCamera").addComponent<Camera>();
    // A higher depth draws later but does not make this the main camera; the tag decides that.
    other->depth = 2;
    auto& o = s.createObject("Main Camera");
    o.setTag("MainCamera");
    main = &o.addComponent<Camera>();
  });
  engine->frame();
  EXPECT_EQ(Camera::main(*engine), main);
  auto all = Camera::allCameras(*engine);
  ASSERT_EQ(all.size(), 2u);
  // The other camera was added first, so this order comes from depth and not from adding.
  EXPECT_EQ(all.front(), main);  // depth 0 draws first
  // Without an enabled tagged camera, main() falls back to another enabled one, and to null when
  // none is left, so callers must check the result.
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(*engine), other);
  other->object().setActive(false);
  EXPECT_EQ(Camera::main(*engine), nullptr);

  // A camera counts from when it is enabled: one made on an inactive object, one added later;
  // equal depths keep the order the cameras were added in, not the order they were enabled.
  auto& late = engine->createObject("LateCamera");
  late.setActive(false);
  // Added before AddedCamera but enabled after it, which lets the later check tell the two orders
  // apart.
  Camera* lateCam = &late.addComponent<Camera>();
  Camera* added = &engine->createObject("AddedCamera").addComponent<Camera>();
  EXPECT_EQ(Camera::allCameras(*engine), std::vector<Camera*>{added});
  late.setActive(true);
  main->setEnabled(true);
  EXPECT_EQ(Camera::allCameras(*engine), (std::vector<Camera*>{main, lateCam, added}));
  engine->destroy(late);
  // No frame has run since destroy(), so the list must drop the camera at once.
  EXPECT_EQ(Camera::allCameras(*engine), (std::vector<Camera*>{main, added}));
  engine->frame();
  engine->destroy(main->object());
  engine->frame();
  EXPECT_EQ(Camera::main(*engine), added);
}

TEST_F(GfxTest, ParticlesPlayEmitAndStop) {
  ParticleSystem *burst = nullptr, *child = nullptr, *smoke = nullptr;
  loadTestScene([&](Scene& s) {
    auto& o = s.createObject("Explosion");
    burst = &o.addComponent<ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.5f;
    burst->startLifetime = 0.5f;
    auto& c = o.createChild("Sparks");
    child = &c.addComponent<ParticleSystem>();
    child->playOnAwake = false;
    auto& sm = s.createObject("Smoke");
    smoke = &sm.addComponent<ParticleSystem>();
    smoke->playOnAwake = false;
  });
  engine->frame();
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_TRUE(burst->isEmitting());
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(smoke->isPlaying());
  // Emission lasts 0.5 seconds and each particle another 0.5, so at 0.6 the last ones are still
  // out; by 1.1 they are gone.
  engine->runGameSeconds(0.6);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_FALSE(burst->isEmitting());  // emission over, particles still out
  engine->runGameSeconds(0.5);
  EXPECT_TRUE(burst->isStopped());  // a one-shot ends on its own
  EXPECT_FALSE(burst->isAlive());

  burst->play();  // with children
  // The child does not play on awake, so only the parent's play() can have started it.
  EXPECT_TRUE(child->isPlaying());
  smoke->play();
  engine->runGameSeconds(1.0);
  EXPECT_GT(smoke->particleCount(), 0);
  // stop() ends emission only: particles already out live to their end, and the system counts as
  // alive until then.
  smoke->stop();
  EXPECT_FALSE(smoke->isEmitting());
  EXPECT_TRUE(smoke->isAlive());
  engine->runGameSeconds(1.5);
  EXPECT_FALSE(smoke->isAlive());
  EXPECT_EQ(smoke->particleCount(), 0);
  smoke->play();
  smoke->pause();
  float t = smoke->time();
  engine->runGameSeconds(0.5);
  // Compared exactly, because a paused system's clock must not move at all while the game runs on.
  EXPECT_EQ(smoke->time(), t);
}

TEST_F(GfxTest, TexturesHoldRgbaBytes) {
  auto t = Texture::fromRgba("ad_1", 2, 1, {255, 0, 0, 255, 0, 255, 0, 128});
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 2);
  // pixel() packs red into the top byte and alpha into the lowest, so the bytes 0, 255, 0, 128
  // read as 0x00FF0080.
  EXPECT_EQ(t->pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(t->pixel(1, 0), 0x00FF0080u);
  // A position outside the picture reads as 0 instead of failing.
  EXPECT_EQ(t->pixel(5, 5), 0u);
  auto rev = t->revision();
  // A 4 × 4 picture needs 64 bytes and gets 3, so size, pixels and revision all have to stay as
  // they were.
  EXPECT_FALSE(t->setPixels(4, 4, {1, 2, 3}));  // torn picture: keep the old one
  EXPECT_EQ(t->width(), 2);
  EXPECT_EQ(t->revision(), rev);
  EXPECT_TRUE(t->setPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_GT(t->revision(), rev);
  // 3 × 3 needs 36 bytes; with 5 no texture is made, and the log names the one refused.
  EXPECT_EQ(Texture::fromRgba("bad", 3, 3, std::vector<std::uint8_t>(5)), nullptr);
  EXPECT_TRUE(log->contains("bad"));
  auto s = Texture::solid("white", 4, 4, 255, 255, 255);
  EXPECT_EQ(s->pixel(3, 3), 0xFFFFFFFFu);
}

}  // namespace
