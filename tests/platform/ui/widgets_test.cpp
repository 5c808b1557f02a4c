#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "ui_fixture.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
  auto& img = makeRect(makeCanvas("C").object(), "Bar", 0, 0, 10, 10).addComponent<sp::Image>();
  struct Case {
    float in, out;
  } cases[] = {{-0.5f, 0.f}, {0.f, 0.f},  {0.3f, 0.3f},
               {1.f, 1.f},   {1.7f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
  // NaN is the awkward entry: it compares false with every number, so a clamp made of plain
  // comparisons could let it through. It must come out as 0.
  for (const Case& c : cases) {
    img.setFillAmount(c.in);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << "fill " << c.in;
  }
}

TEST_F(UiTest, RectanglesGrowByTheScaleFactor) {
  sp::Canvas& canvas = makeCanvas("C");
  canvas.referenceWidth = 640.f;
  canvas.referenceHeight = 360.f;
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.f) << "1280x720 screen over a 640x360 layout";
  sp::SceneObject& panel = makeRect(canvas.object(), "Panel", 300.f, 200.f, 100.f, 50.f);
  // The factor of 2 applies to the size and not to the position: 100x50 becomes 200x100 around
  // (300, 200), which puts the lower left corner at (200, 150).
  sp::PixelRect r = panel.getComponent<sp::UiRect>()->canvasRect();
  EXPECT_FLOAT_EQ(r.x, 200.f);
  EXPECT_FLOAT_EQ(r.y, 150.f);
  EXPECT_FLOAT_EQ(r.width, 200.f);
  EXPECT_FLOAT_EQ(r.height, 100.f);

  // A child is offset in pixels from its parent's pivot and shrinks with the parent's scale.
  sp::SceneObject& child = panel.createChild("Icon");
  auto& cr = child.addComponent<sp::UiRect>(10.f, 10.f);
  cr.setLocalPosition({20.f, 0.f});
  panel.transform().setLocalScale(sp::Vec3(0.5f));
  // The 20 px offset is halved by the parent's scale, giving 300 + 10. The size takes both
  // factors: 10 * 2 * 0.5 = 10.
  EXPECT_FLOAT_EQ(cr.canvasPosition().x, 310.f);
  EXPECT_FLOAT_EQ(cr.pixelSize().x, 10.f);

  // Bottom-left pivot: the position is the corner.
  cr.pivot = {0.f, 0.f};
  // With the former centre pivot the left edge would have been 305, half the 10 px width further
  // left.
  EXPECT_FLOAT_EQ(cr.canvasRect().x, 310.f);

  canvas.setPixelSize(1920.f, 1080.f);
  canvas.referenceWidth = 1280.f;
  canvas.referenceHeight = 720.f;
  EXPECT_NEAR(canvas.scaleFactor(), 1.5f, 1e-5f);
  canvas.referenceHeight = 1080.f;  // width says 1.5, height 1: blended geometrically
  // The default weighs both axes equally, so the result is the square root of 1.5 * 1, about
  // 1.225. An arithmetic mean would give 1.25 and fail here.
  EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1.5f), 1e-5f);
  // At 1 the height alone decides: 1080 / 1080 = 1.
  canvas.matchWidthOrHeight = 1.f;
  EXPECT_NEAR(canvas.scaleFactor(), 1.f, 1e-5f);
}

TEST_F(UiTest, SliderClampsRoundsAndNotifies) {
  auto& o = makeRect(makeCanvas("C").object(), "Slider", 640, 360, 200, 20);
  auto& fill = o.createChild("Fill").addComponent<sp::Image>();
  auto& s = o.addComponent<sp::Slider>();
  s.fillImage = &fill;
  std::vector<float> seen;
  s.onValueChanged.add([&](float v) { seen.push_back(v); });
  // The listener is already attached, so the final list also shows that setting the range sent no
  // notice.
  s.setRange(0.f, 10.f);
  s.setValue(12.f);
  EXPECT_FLOAT_EQ(s.value(), 10.f);
  EXPECT_FLOAT_EQ(fill.fillAmount(), 1.f);
  // The comparison is made after clamping: 12 becomes 10 again, which equals the stored value.
  s.setValue(12.f);  // unchanged: no notice
  s.wholeNumbers = true;
  s.setValue(2.4f);
  EXPECT_FLOAT_EQ(s.value(), 2.f);
  // Clamped like any other value, from -3 to 0, but the 0 must be missing from the list below.
  s.setValueWithoutNotify(-3.f);
  EXPECT_FLOAT_EQ(s.value(), 0.f);
  EXPECT_EQ(seen, (std::vector<float>{10.f, 2.f}));
  // A press on the slider's right quarter sets the value there.
  ui().pointerDown({640.f + 50.f, 360.f});
  ui().pointerUp({640.f + 50.f, 360.f});
  // The slider covers x 540 to 740, so 690 is 150 / 200 = 0.75 of the way, or 7.5 in a range of
  // 10. wholeNumbers is still on and makes it 8.
  EXPECT_FLOAT_EQ(s.value(), 8.f);  // 7.5 rounded
}

TEST_F(UiTest, ScrollPositionsClampAndEveryChangeIsTold) {
  auto& viewObj = makeRect(makeCanvas("C").object(), "View", 640, 360, 400, 100);
  auto& content = viewObj.createChild("Content").addComponent<sp::UiRect>(1200.f, 100.f);
  auto& view = viewObj.addComponent<sp::ScrollView>();
  view.vertical = false;
  view.content = &content;
  std::vector<sp::Vec2> seen;
  view.onValueChanged.add([&](sp::Vec2 v) { seen.push_back(v); });

  // The content is 1200 px wide in a 400 px view, so position 0 to 1 stands for 800 px of travel.
  // The repeated 1 sends nothing, which leaves two notices from three calls.
  view.setHorizontalNormalizedPosition(1.5f);
  EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 1.f);
  view.setHorizontalNormalizedPosition(1.f);  // unchanged
  view.setHorizontalNormalizedPosition(-2.f);
  EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.f);
  ASSERT_EQ(seen.size(), 2u);
  // At 0 the content's left edge sits on the view's left edge.
  EXPECT_FLOAT_EQ(content.canvasRect().x, 440.f);
  view.setHorizontalNormalizedPosition(1.f);
  // The view covers x 440 to 840. At 1 the right edges meet, as the left edges do at 0.
  EXPECT_FLOAT_EQ(content.canvasRect().x + content.canvasRect().width, 840.f);

  // Dragging left by 200 px over an 800 px overflow moves a quarter of the way right.
  view.setHorizontalNormalizedPosition(0.f);
  // Drops the notices of the calls above, so that the count below belongs to the drag alone.
  seen.clear();
  ui().pointerDown({700.f, 360.f});
  ui().pointerMove({600.f, 360.f});
  ui().pointerMove({500.f, 360.f});
  ui().pointerUp({500.f, 360.f});
  EXPECT_NEAR(view.horizontalNormalizedPosition(), 0.25f, 1e-5f);
  // One notice for each of the two moves; the press and the release change nothing and stay
  // silent.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiTest, OpacityGroupsMultiplyDownTheHierarchy) {
  sp::Canvas& c = makeCanvas("C");
  auto& panel = makeRect(c.object(), "Panel", 0, 0, 10, 10);
  auto& g = panel.addComponent<sp::OpacityGroup>();
  auto& inner = makeRect(panel, "Inner", 0, 0, 10, 10);
  auto& g2 = inner.addComponent<sp::OpacityGroup>();
  auto& img = inner.addComponent<sp::Image>();
  img.color.a = 0.5f;
  g.setAlpha(0.5f);
  g2.setAlpha(2.f);
  EXPECT_FLOAT_EQ(g2.alpha(), 1.f);
  // Image 0.5 times outer group 0.5 times inner group 1, the 2 having been held at 1.
  EXPECT_FLOAT_EQ(img.effectiveAlpha(), 0.25f);
  auto items = ui().drawList();
  // Objects without an image give no entry, and the entry's colour already contains the multiplied
  // alpha.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.25f);
}

TEST_F(UiTest, LabelChangesAreLoggedWithPathAndText) {
  sp::Canvas& c = makeCanvas("Menu");
  auto& label = makeRect(c.object(), "Title", 0, 0, 10, 10).addComponent<sp::Text>();
  label.setText("<b>GOOD JOB!</b>");
  // The log gets the text with its markup, while visibleText strips the tags as long as richText
  // is on.
  EXPECT_TRUE(log->contains(sp::LogLevel::Debug, "Label Menu/Title = \"<b>GOOD JOB!</b>\""));
  EXPECT_EQ(label.visibleText(), "GOOD JOB!");
  label.richText = false;
  EXPECT_EQ(label.visibleText(), "<b>GOOD JOB!</b>") << "markup is kept verbatim";
  // The first change left the same line in the log, so without this the count below could not be
  // 0.
  log->clear();
  label.setText("<b>GOOD JOB!</b>");
  EXPECT_EQ(log->count("Label Menu/Title"), 0) << "an unchanged text is not logged again";

  // Effects are added when missing and found when present.
  auto& outline = label.object().getOrAddComponent<sp::TextOutline>();
  // Comparing addresses shows that the second call returned the existing component and did not add
  // another.
  EXPECT_EQ(&label.object().getOrAddComponent<sp::TextOutline>(), &outline);
}

TEST_F(UiTest, GridPlacesButtonsParentedAtRunTime) {
  sp::Canvas& c = makeCanvas("C");
  auto& box = makeRect(c.object(), "Grid", 640, 360, 300, 200);
  auto& grid = box.addComponent<sp::GridLayout>();
  grid.cellSize = {100.f, 50.f};
  grid.spacing = {10.f, 5.f};
  grid.columns = 2;
  // The rectangles get no size here; the 100 px width checked at the end comes from the grid's
  // cellSize.
  for (int i = 0; i < 3; ++i) box.createChild("B" + std::to_string(i)).addComponent<sp::UiRect>();
  // The grid places its children during the frame, so their rectangles are read after it.
  engine->frame();
  auto at = [&](int i) { return box.child(i)->getComponent<sp::UiRect>()->canvasRect(); };
  // Top-left of the grid is (490, 460).
  EXPECT_FLOAT_EQ(at(0).x, 490.f);
  EXPECT_FLOAT_EQ(at(0).y + at(0).height, 460.f);
  // The second column starts at 490 + 100 + 10 = 600. The third child wraps to the next row, whose
  // top is 460 - 50 - 5 = 405.
  EXPECT_FLOAT_EQ(at(1).x, 600.f);
  EXPECT_FLOAT_EQ(at(2).x, 490.f);
  EXPECT_FLOAT_EQ(at(2).y + at(2).height, 405.f);
  EXPECT_FLOAT_EQ(at(2).width, 100.f);
}

TEST_F(UiTest, DumpListsTheVisiblePanelsOfEachCanvas) {
  sp::Canvas& c = makeCanvas("GiftCanvas", 100);
  engine->dontDestroyOnLoad(c.object());
  makeRect(c.object(), "Shown", 0, 0, 1, 1);
  makeRect(c.object(), "Hidden", 0, 0, 1, 1).setActive(false);
  nlohmann::json d = engine->stateDump().dump()["ui"];
  ASSERT_EQ(d["canvases"].size(), 1u);
  EXPECT_EQ(d["canvases"][0]["canvas"], "GiftCanvas");
  EXPECT_EQ(d["canvases"][0]["persistent"], true);
  EXPECT_EQ(d["canvases"][0]["visiblePanels"], nlohmann::json::array({"Shown"}));
}

}  // namespace

// A canvas with a rectangle of its own covers the screen from its centre: scene builders place
// widgets as offsets from the middle, and they stay in the middle when the screen changes.
TEST_F(UiTest, ACanvasWithARectLaysOutFromTheScreenCentre) {
  sp::Canvas& c = makeCanvas("Centred");
  c.object().addComponent<sp::UiRect>(1280.f, 720.f);
  sp::SceneObject& title = c.object().createChild("Title");
  title.addComponent<sp::UiRect>(200.f, 50.f).setLocalPositionScaled({0.f, 100.f});
  int clicks = 0;
  sp::SceneObject& ok = makeButton(c.object(), "Ok", 640.f, 200.f, 100.f, 40.f, &clicks).object();

  EXPECT_EQ(c.object().getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(640.f, 360.f));
  EXPECT_EQ(title.getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(640.f, 460.f));
  EXPECT_EQ(ok.getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(640.f, 200.f));
  EXPECT_EQ(ok.transform().localPosition(), sp::Vec3(0.f, -160.f, 0.f));
  EXPECT_TRUE(ui().clickAt(c, {640.f, 200.f}));
  EXPECT_EQ(clicks, 1);

  // A bigger screen: the layout moves with its centre and its offsets grow with the scale
  // factor as the sizes do, so a canvas built before the window took its size lays out as
  // one built after (the permanent title bar once stood over the level's labels at 1920x1080).
  ui().setScreenSize(1920.f, 1080.f);
  EXPECT_EQ(title.getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(960.f, 690.f));
  EXPECT_EQ(ok.getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(960.f, 300.f));
  EXPECT_EQ(ok.getComponent<sp::UiRect>()->canvasRect().width, 150.f);
  ui().setScreenSize(1280.f, 720.f);
  EXPECT_EQ(ok.getComponent<sp::UiRect>()->canvasPosition(), sp::Vec2(640.f, 200.f)) << "and back";

  // Without a rectangle the origin stays at the bottom-left corner.
  sp::Canvas& plain = makeCanvas("Plain");
  sp::SceneObject& corner = makeRect(plain.object(), "Corner", 50.f, 50.f, 20.f, 20.f);
  EXPECT_EQ(corner.transform().localPosition(), sp::Vec3(50.f, 50.f, 0.f));
}
