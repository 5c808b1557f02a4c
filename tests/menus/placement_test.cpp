// Start and end placements of a panel, on a 1280 x 720 canvas with a layout made at 640 x 360
// (scale factor 2): a 100 x 50 panel is 200 x 100 pixels.
#include "audio/global_sound_manager.h"
#include "messaging_fixture.h"
#include "platform/audio/audio_source.h"

namespace {

using P = PlacementLocation;

struct Placement {
  P at;
  sp::Vec2 start, end;
};

class PlacementTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sp::UiSystem::of(*engine).setScreenSize(1280.f, 720.f);
    loadTestScene();
    sp::SceneObject& c = engine->createObject("Canvas");
    auto& canvas = c.addComponent<sp::Canvas>();
    canvas.referenceWidth = 640.f;
    canvas.referenceHeight = 360.f;
  }
  YELKUIPanel& makePanel(P from, P to, float xOff = 0.f, float yOff = 0.f) {
    sp::SceneObject& o = engine->findObject("Canvas")->createChild("Panel");
    o.addComponent<sp::UiRect>(100.f, 50.f).setCanvasPosition({300.f, 200.f});
    o.addComponent<sp::OpacityGroup>();
    auto& p = o.addComponent<YELKUIPanel>();
    p.initialPlacement = from;
    p.finalPlacement = to;
    p.xOffset = xOff;
    p.yOffset = yOff;
    p.initialScale = 0.5f;
    p.startAlpha = 0.25f;
    engine->frame();
    return p;
  }
};

TEST_F(PlacementTest, TheTableAtScaleFactorTwo) {
  const float W = 1280, H = 720, w = 200, h = 100;
  const Placement table[] = {
      {P::Top, {W / 2, H + h / 2}, {W / 2, H - h / 2}},
      {P::TopLeft, {w / 2, H + h / 2}, {w / 2, H - h / 2}},
      {P::TopRight, {W - w / 2, H + h / 2}, {W - w / 2, H - h / 2}},
      {P::MiddleLeft, {-w / 2, H / 2}, {w / 2, H / 2}},
      {P::MiddleRight, {W + w / 2, H / 2}, {W - w / 2, H / 2}},
      {P::Middle, {W / 2, H / 2}, {W / 2, H / 2}},
      {P::Bottom, {W / 2, -h / 2}, {W / 2, h / 2}},
      {P::BottomLeft, {w / 2, -h / 2}, {w / 2, h / 2}},
      {P::BottomRight, {W - w / 2, -h / 2}, {W - w / 2, h / 2}},
      {P::none, {300.f, 200.f}, {300.f, 200.f}},
  };
  for (const Placement& c : table) {
    makeEngine();
    SetUp();
    YELKUIPanel& p = makePanel(c.at, c.at);
    EXPECT_FLOAT_EQ(p.initialPosition.x, c.start.x) << static_cast<int>(c.at);
    EXPECT_FLOAT_EQ(p.initialPosition.y, c.start.y) << static_cast<int>(c.at);
    EXPECT_FLOAT_EQ(p.finalPosition.x, c.end.x) << static_cast<int>(c.at);
    EXPECT_FLOAT_EQ(p.finalPosition.y, c.end.y) << static_cast<int>(c.at);
    EXPECT_FLOAT_EQ(p.imageRect.width, w);
    // Hidden, idle and waiting at the start placement.
    EXPECT_EQ(p.messageState, YELKMessageState::idle);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(p.object().getComponent<sp::UiRect>()->canvasPosition(), c.start);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 0.5f);
  }
}

TEST_F(PlacementTest, OffsetsAreFractionsOfTheCanvasAddedToTheEndOnly) {
  YELKUIPanel& p = makePanel(P::Bottom, P::Top, 0.1f, -0.05f);
  EXPECT_FLOAT_EQ(p.xOffset, 128.f);
  EXPECT_FLOAT_EQ(p.yOffset, -36.f);
  EXPECT_FLOAT_EQ(p.finalPosition.x, 640.f + 128.f);
  EXPECT_FLOAT_EQ(p.finalPosition.y, 720.f - 50.f - 36.f);
  EXPECT_FLOAT_EQ(p.initialPosition.x, 640.f);
  EXPECT_FLOAT_EQ(p.initialPosition.y, -50.f);
}

TEST_F(PlacementTest, ShowMovesScalesAndFadesToTheEndWithPixelSnapping) {
  YELKUIPanel& p = makePanel(P::MiddleLeft, P::Middle, 0.f, 0.001f);  // 0.72 px offset
  p.showPanel(ShowAnimationType::none, nullptr);
  bool whole = true;
  auto& rect = *p.object().getComponent<sp::UiRect>();
  for (int i = 0; i < 61; ++i) {
    engine->frame();
    whole = whole && rect.canvasPosition().y == std::round(rect.canvasPosition().y);
  }
  EXPECT_TRUE(whole);
  EXPECT_EQ(rect.canvasPosition(), sp::Vec2(640.f, 361.f));
  EXPECT_FLOAT_EQ(p.transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(p.object().getComponent<sp::OpacityGroup>()->alpha(), 1.f);
  EXPECT_EQ(p.messageState, YELKMessageState::showing);
}

TEST_F(PlacementTest, NoPlacementAnimatesOnlyScaleAndOpacity) {
  YELKUIPanel& p = makePanel(P::none, P::none);
  p.showPanel(ShowAnimationType::none, nullptr);
  engine->runFrames(30);
  EXPECT_EQ(p.object().getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(300.f, 200.f));
  EXPECT_GT(p.transform().localScale().x, 0.5f);
  EXPECT_GT(p.object().getComponent<sp::OpacityGroup>()->alpha(), 0.25f);
}

TEST_F(PlacementTest, ClickSoundPlaysThroughTheGlobalSoundManager) {
  sp::SceneObject& s = engine->createObject("GlobalSound");
  auto& music = s.addComponent<sp::AudioSource>();
  auto& effects = s.createChild("Effects").addComponent<sp::AudioSource>();
  auto& gsm = s.addComponent<GlobalSoundManager>();
  gsm.audioSource = &music;
  gsm.effectAudioSource = &effects;
  sp::SceneObject& b = engine->findObject("Canvas")->createChild("Button");
  b.addComponent<sp::UiRect>(10.f, 10.f);
  auto& button = b.addComponent<YelkButtonExt>();
  engine->frame();
  int heard = 0;
  button.addListener([&] {
    ++heard;
    EXPECT_EQ(effects.oneShotsRinging(), 0) << "listeners first";
  });
  button.click();
  EXPECT_EQ(effects.oneShotsRinging(), 0) << "no clip, no sound";
  button.btnSound = std::make_shared<sp::AudioClip>("click", 8000, std::vector<float>(800, 0.1f));
  button.click();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(effects.oneShotsRinging(), 1);
}

}  // namespace
