#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/scene_renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"

using namespace sp;
using namespace sp::render;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Window::displayAvailable()) GTEST_SKIP() << "no display";
    WindowConfig c;
    c.width = 320;
    c.height = 180;
    c.hidden = true;
    c.vsync = false;
    std::string error;
    ASSERT_TRUE(window.open(c, error)) << error;
    ASSERT_TRUE(renderer.init(error)) << error;
  }
  Vec3 pixel(int x, int y) {
    int w, h;
    // Read back once per frame, at the first pixel asked for; later calls index the copy. At 320
    // wide, pixel (160, 90) starts at byte (90 * 320 + 160) * 4 = 115840.
    if (rgba.empty()) window.readPixels(rgba, w, h);
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * window.width() + x) * 4];
    return Vec3(p[0], p[1], p[2]) / 255.f;
  }
  void draw(const SceneView& v) {
    rgba.clear();
    renderer.draw(v, window.width(), window.height());
  }
  static SceneView boxInFront(Vec4 colour) {
    SceneView v;
    v.hasCamera = true;
    // The camera sits five units down the z axis from the box, which stays at the origin and is
    // scaled by two.
    v.camera.position = {0, 0, -5};
    DrawItem box;
    box.model = glm::scale(Mat4(1.f), Vec3(2.f));
    box.colour = colour;
    v.items.push_back(box);
    return v;
  }
  Window window;
  SceneRenderer renderer;
  std::vector<std::uint8_t> rgba;
};

}  // namespace

TEST_F(RenderTest, BoxInFrontOfTheCameraCoversTheCentreOverTheSky) {
  draw(boxInFront({1, 0, 0, 1}));
  Vec3 centre = pixel(160, 90);
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.g, 0.1f);
  Vec3 top = pixel(160, 2);
  EXPECT_GT(top.b, top.r);  // sky
  EXPECT_EQ(renderer.stats().items, 1);
}

TEST_F(RenderTest, BoxBehindTheCameraIsNotDrawn) {
  SceneView v = boxInFront({1, 0, 0, 1});
  // Half a turn about the y axis makes the camera look away from the box, so the centre should
  // show sky, where blue outweighs red.
  v.camera.rotation = glm::angleAxis(math::kPi, Vec3(0, 1, 0));
  draw(v);
  EXPECT_LT(pixel(160, 90).r, 0.9f * pixel(160, 90).b + 0.05f);
}

TEST_F(RenderTest, NoCameraClearsToTheBackground) {
  SceneView v = boxInFront({1, 0, 0, 1});
  v.hasCamera = false;
  v.camera.backgroundColour = {0, 1, 0, 1};
  draw(v);
  EXPECT_NEAR(pixel(160, 90).g, 1.f, 0.01f);
  EXPECT_NEAR(pixel(160, 90).r, 0.f, 0.01f);
}

TEST_F(RenderTest, EmissionAndPointLightsBrightenAndFogFadesFarItems) {
  SceneView dark = boxInFront({0.2f, 0.2f, 0.2f, 1});
  dark.hasSun = false;
  dark.ambient = Vec3(0.1f);
  draw(dark);
  float base = pixel(160, 90).r;

  SceneView glowing = dark;
  glowing.items[0].emission = {0.8f, 0.f, 0.f};
  draw(glowing);
  EXPECT_GT(pixel(160, 90).r, base + 0.5f);

  SceneView lit = dark;
  // Box and ambient light are grey, so an excess of blue can come from the point light alone.
  lit.pointLights.push_back({{0, 0, -2.5f}, {0, 0, 1}, 3.f, 6.f});
  draw(lit);
  EXPECT_GT(pixel(160, 90).b, pixel(160, 90).r + 0.2f);

  SceneView far = dark;
  far.fogColour = {1, 1, 0};
  far.fogStart = 0.f;
  // The fog is complete two units from the camera and the box centre is five away, so the pixel
  // takes the yellow fog colour.
  far.fogEnd = 2.f;
  draw(far);
  EXPECT_GT(pixel(160, 90).r, 0.95f);
  EXPECT_GT(pixel(160, 90).g, 0.95f);
}

TEST_F(RenderTest, ManyItemsDrawInFewBatches) {
  SceneView v = boxInFront({1, 1, 1, 1});
  v.items.clear();
  for (int i = 0; i < 400; ++i) {
    DrawItem d;
    d.primitive = i % 2 ? Primitive::Box : Primitive::Sphere;
    // Twenty to a row: item 45 gets x = 5 - 10 = -5 and y = 2 - 10 = -8.
    d.model = glm::translate(Mat4(1.f), Vec3((i % 20) - 10.f, (i / 20) - 10.f, 20.f));
    v.items.push_back(d);
  }
  DrawItem glass;
  glass.colour = {0, 0, 1, 0.5f};
  v.items.push_back(glass);
  draw(v);
  EXPECT_EQ(renderer.stats().items, 401);
  EXPECT_LE(renderer.stats().drawCalls, 4);  // sky, two shapes, the see-through box
}

TEST_F(RenderTest, TexturedItemTakesItsTextureColour) {
  // Sixteen RGBA pixels, zeroed and then given full green and alpha. The item holds a pointer into
  // this vector, so it has to live until draw() is done.
  std::vector<std::uint8_t> green(4 * 4 * 4);
  for (size_t i = 0; i < green.size(); i += 4) {
    green[i + 1] = 255;
    green[i + 3] = 255;
  }
  SceneView v = boxInFront({1, 1, 1, 1});
  v.items[0].texture = {&green, 1, 4, 4, green.data()};
  v.items[0].emission = Vec3(0.f);
  draw(v);
  Vec3 c = pixel(160, 90);
  EXPECT_GT(c.g, 0.3f);
  EXPECT_LT(c.r, 0.1f);
}

TEST_F(RenderTest, PainterDrawsTextAndRectsOverTheScene) {
  UiPainter painter;
  std::string error;
  ASSERT_TRUE(painter.init(error)) << error;
  SceneView v;
  v.camera.backgroundColour = {0, 0, 0, 1};
  draw(v);
  painter.begin(window.width(), window.height());
  painter.rect({10, 10}, {50, 50}, {1, 0, 0, 1});
  painter.text({60, 10}, 30.f, true, {1, 1, 1, 1}, "STEEL");
  Vec2 size = painter.measure(30.f, true, "STEEL");
  // Pixels are read after end(), since the first pixel() call fixes the copy that the later ones
  // use.
  painter.end();
  EXPECT_GT(size.x, 40.f);
  EXPECT_NEAR(pixel(30, 30).r, 1.f, 0.01f);
  int lit = 0;
  for (int x = 60; x < 60 + static_cast<int>(size.x); ++x)
    for (int y = 10; y < 40; ++y) lit += pixel(x, y).g > 0.5f;
  EXPECT_GT(lit, 50);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheBackBuffer) {
  draw(boxInFront({1, 0, 0, 1}));
  std::vector<std::uint8_t> px;
  int w, h;
  ASSERT_TRUE(window.readPixels(px, w, h));
  std::string path = (std::filesystem::temp_directory_path() / "sp_render_test.png").string();
  ASSERT_TRUE(writePng(path, px, w, h));
  int rw, rh, n;
  unsigned char* back = stbi_load(path.c_str(), &rw, &rh, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rw, 320);
  EXPECT_EQ(rh, 180);
  size_t mid = (90 * 320 + 160) * 4;
  EXPECT_EQ(back[mid], px[mid]);
  stbi_image_free(back);
  std::remove(path.c_str());
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", px, w, h));
}

// What cannot show is not drawn: items behind the eye or off to the side, and items past the
// fog's end over a sky of the fog's colour; round shapes far away take a coarser mesh.
TEST_F(RenderTest, ItemsOutOfViewOrLostInTheFogAreCulled) {
  SceneView v = boxInFront({1, 0, 0, 1});
  v.fog = true;
  v.fogColour = v.skyHorizon;
  v.fogStart = 50.f;
  v.fogEnd = 100.f;
  DrawItem behind = v.items[0];
  behind.model = glm::translate(Mat4(1.f), Vec3(0, 0, -20));
  DrawItem aside = v.items[0];
  aside.model = glm::translate(Mat4(1.f), Vec3(60, 0, 0));
  DrawItem fogged = v.items[0];
  fogged.model = glm::translate(Mat4(1.f), Vec3(0, 0, 200));
  // Just past the frustum's side, but its bounding sphere still reaches in: kept.
  DrawItem edge = v.items[0];
  edge.model = glm::translate(Mat4(1.f), Vec3(0, 3.6f, 0));
  v.items.insert(v.items.end(), {behind, aside, fogged, edge});
  draw(v);
  EXPECT_EQ(renderer.stats().items, 5);
  EXPECT_EQ(renderer.stats().drawn, 2);
  EXPECT_GT(pixel(160, 90).r, 0.3f);

  // A fog of another colour than the sky would show the far box as a patch: kept.
  v.fogColour = {1, 1, 0};
  draw(v);
  EXPECT_EQ(renderer.stats().drawn, 3);

  // A sphere near and the same far: the far one is fewer triangles.
  SceneView balls = boxInFront({1, 1, 1, 1});
  balls.items[0].primitive = Primitive::Sphere;
  draw(balls);
  int nearTriangles = renderer.stats().triangles;
  balls.items[0].model = glm::translate(Mat4(1.f), Vec3(0, 0, 300));
  balls.fog = false;
  draw(balls);
  EXPECT_EQ(renderer.stats().drawn, 1);
  EXPECT_LT(renderer.stats().triangles * 4, nearTriangles);
}

// One ground plane reaching every light would make every pixel pay for them; as tiles only
// the ones a light reaches take the lit shader, and the light still shows on them.
TEST_F(RenderTest, ALargePlaneIsDrawnAsTilesLitOnlyNearTheLight) {
  SceneView v;
  v.hasCamera = true;
  v.fog = false;
  v.camera.position = {0, 20, -60};
  v.camera.rotation = glm::angleAxis(glm::radians(20.f), Vec3(1, 0, 0));
  DrawItem ground;
  ground.primitive = Primitive::Plane;
  ground.model = glm::scale(Mat4(1.f), Vec3(256.f, 1.f, 256.f));
  ground.colour = {0.3f, 0.3f, 0.3f, 1.f};
  v.items.push_back(ground);
  draw(v);
  int unlitCalls = renderer.stats().drawCalls;
  EXPECT_EQ(renderer.stats().items, 64);  // 8 × 8 tiles of 32 m
  EXPECT_LT(renderer.stats().drawn, 64);  // those behind the camera are culled
  // The reddest pixel round the light's spot, below the horizon.
  auto reddest = [&] {
    float r = 0.f;
    for (int y = 70; y < 110; ++y)
      for (int x = 140; x < 180; ++x) r = std::max(r, pixel(x, y).r - pixel(x, y).g);
    return r;
  };
  float before = reddest();

  v.pointLights.push_back({{0, 1, 0}, {1, 0, 0}, 4.f, 8.f});
  draw(v);
  // The lit tiles make one more batch, the rest stay in the plain one.
  EXPECT_EQ(renderer.stats().drawCalls, unlitCalls + 1);
  EXPECT_LT(before, 0.05f);
  EXPECT_GT(reddest(), 0.3f);
}

TEST_F(RenderTest, TheViewAtAReducedScaleStillFillsTheWindow) {
  SceneView v = boxInFront({1, 0, 0, 1});
  renderer.draw(v, window.width(), window.height(), 0.5f);
  rgba.clear();
  EXPECT_FLOAT_EQ(renderer.stats().scale, 0.5f);
  EXPECT_GT(pixel(160, 90).r, 0.3f);  // the box, stretched back over the window
  Vec3 top = pixel(160, 2);
  EXPECT_GT(top.b, top.r);  // the sky
  // Out of range asks for the nearest allowed scale.
  renderer.draw(v, window.width(), window.height(), 0.01f);
  EXPECT_FLOAT_EQ(renderer.stats().scale, SceneRenderer::kMinScale);
  renderer.draw(v, window.width(), window.height(), 3.f);
  EXPECT_FLOAT_EQ(renderer.stats().scale, 1.f);
}
