/*
 * Checks how a press finds its widget and what the widget then does with it. Some tests click at
 * once through the UI system, by screen point, by object or by path; others script the pointer
 * through the input, where nothing is delivered until the engine runs frames. Listeners bump local
 * counters or append to local lists, which the tests compare after every step. The later tests
 * cover widgets that turn presses into something else: relay events, named input buttons, aim
 * drags and link names.
 */
#include "ui_fixture.h"

namespace {

using sp::PointerEventType;
using uitest::UiTest;

TEST_F(UiTest, LaterSiblingsTakeThePointerFirst) {
  sp::Canvas& c = makeCanvas("C");
  int back = 0, front = 0;
  makeButton(c.object(), "Back", 640, 360, 200, 200, &back);
  auto& frontButton = makeButton(c.object(), "Front", 640, 360, 100, 100, &front);
  // Back covers x 540 to 740 and Front x 590 to 690, so 640 lies in both and the later sibling
  // wins, while 720 below lies in Back alone.
  EXPECT_TRUE(ui().clickAt(c, {640.f, 360.f}));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  ui().clickAt(c, {720.f, 360.f});  // outside the front button
  EXPECT_EQ(back, 1);
  // Index 0 puts Front before Back among the siblings. The hit order follows the current sibling
  // order and not the order of creation.
  frontButton.object().setSiblingIndex(0);
  ui().clickAt(c, {640.f, 360.f});
  EXPECT_EQ(back, 2) << "moved behind, the front button no longer takes the tap";
  EXPECT_FALSE(ui().clickAt(c, {10.f, 10.f}));
}

TEST_F(UiTest, HigherSortOrderCanvasesTakeThePointerFirst) {
  // The pop-up canvas is made first but sits above the scene canvas.
  sp::Canvas& popup = makeCanvas("Popup", 100);
  sp::Canvas& scene = makeCanvas("Scene", 0);
  int top = 0, below = 0;
  auto& topButton = makeButton(popup.object(), "Claim", 640, 360, 100, 100, &top);
  makeButton(scene.object(), "Play", 640, 360, 100, 100, &below);
  // The click is asked of the scene canvas, yet the pop-up gets it: the canvas argument does not
  // confine the search to that canvas.
  ui().clickAt(scene, {640.f, 360.f});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(below, 0);
  // The list runs in drawing order, lowest sort order first, so the canvas at the back of the list
  // is the one on top.
  auto list = ui().canvases();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.back(), &popup) << "drawn last";

  // Ways a tap passes the pop-up's button on to the scene below.
  struct Case {
    const char* what;
    // set(true) opens the way to the scene and set(false) closes it again. The lambdas capture by
    // reference and work on the live objects.
    std::function<void(bool)> set;
  } cases[] = {
      {"group lets touches through",
       [&](bool on) { popup.object().getOrAddComponent<sp::OpacityGroup>().blocksTouches = !on; }},
      {"button object inactive", [&](bool on) { topButton.object().setActive(!on); }},
      {"pop-up canvas inactive", [&](bool on) { popup.object().setActive(!on); }},
      {"pop-up sorted below", [&](bool on) { popup.sortOrder = on ? -1 : 100; }},
  };
  // Every case is undone and checked again before the next, so a case that passes owes it to its
  // own change and not to one left over from the case before.
  for (auto& c : cases) {
    top = below = 0;
    c.set(true);
    ui().clickAt(scene, {640.f, 360.f});
    EXPECT_EQ(below, 1) << c.what;
    EXPECT_EQ(top, 0) << c.what;
    c.set(false);
    ui().clickAt(scene, {640.f, 360.f});
    EXPECT_EQ(top, 1) << c.what << " (undone)";
  }
}

TEST_F(UiTest, ATapThroughTheInputReachesTheListeners) {
  sp::Canvas& c = makeCanvas("C");
  int clicks = 0;
  makeButton(c.object(), "Ok", 100, 100, 50, 50, &clicks);
  // The scripted tap takes two frames, the press in the first and the release in the second, hence
  // the count of 0 between them.
  script().tap({100.f, 100.f});
  engine->frame();
  EXPECT_EQ(clicks, 0) << "the click comes with the release";
  engine->frame();
  EXPECT_EQ(clicks, 1);
  // Pressed on the button but released elsewhere: no click.
  script().pointerDown({100.f, 100.f});
  // The button covers 75 to 125 on both axes, so (300, 300) is well outside it. Three frames leave
  // time for both the press and the delayed release.
  script().later(1, [](sp::Input& in) { in.pointerUpAt({300.f, 300.f}); });
  engine->runFrames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AutomationClicksByPathByNameAndRefusesWhatAPlayerCouldNotTap) {
  sp::Canvas& c = makeCanvas("Menu");
  int clicks = 0;
  sp::SceneObject& panel = makeRect(c.object(), "Panel", 0, 0, 10, 10);
  sp::Button& ok = makeButton(panel, "ok", 0, 0, 10, 10, &clicks);
  sp::SceneObject& label = makeRect(ok.object(), "Label", 0, 0, 10, 10);
  // A path begins at the canvas name. clickNamed instead searches below the object it is given and
  // also accepts a relative path, as with "Panel/ok" further down.
  EXPECT_TRUE(ui().clickPath("Menu/Panel/ok"));
  EXPECT_TRUE(ui().clickNamed(panel, "ok"));
  EXPECT_TRUE(ui().clickObject(label)) << "the label's click goes up to its button";
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(log->contains(sp::LogLevel::Info, "Click Menu/Panel/ok"));

  EXPECT_FALSE(ui().clickPath("Menu/Panel/nothing"));
  // Three separate reasons for a refusal follow: the button's own flag, the flag of a group above
  // it and an inactive parent. The first two are reset before the next is tried, so that a refusal
  // has a single cause.
  ok.interactable = false;
  EXPECT_FALSE(ui().clickPath("Menu/Panel/ok"));
  EXPECT_TRUE(log->contains("not interactable"));
  ok.interactable = true;
  panel.addComponent<sp::OpacityGroup>().interactable = false;
  EXPECT_FALSE(ui().clickPath("Menu/Panel/ok"));
  panel.getComponent<sp::OpacityGroup>()->interactable = true;
  panel.setActive(false);
  EXPECT_FALSE(ui().clickNamed(c.object(), "Panel/ok"));
  EXPECT_TRUE(log->contains("not active"));
  // Still the three clicks from the start: a refused click must not reach the listener, besides
  // returning false.
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, ListenersAddedAndClearedAtRunTime) {
  sp::Canvas& c = makeCanvas("C");
  int a = 0, b = 0;
  sp::Button& btn = makeButton(c.object(), "B", 0, 0, 10, 10, &a);
  // Adds to the listener that makeButton installed and does not replace it, so the first click
  // raises both a and b.
  btn.addListener([&] { ++b; });
  ui().clickObject(btn.object());
  // Clears makeButton's listener as well as the one added here. The second click therefore leaves
  // both counters at 1.
  btn.removeAllListeners();
  ui().clickObject(btn.object());
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(UiTest, DragsGoToTheRelayAndSuppressTheClick) {
  sp::Canvas& c = makeCanvas("C");
  int clicks = 0;
  sp::Button& btn = makeButton(c.object(), "Pad", 640, 360, 400, 400, &clicks);
  // The relay sits on the same object as the button, so one press concerns both, and the test can
  // see which of them reacts.
  auto& relay = btn.object().addComponent<sp::EventRelay>();
  std::vector<PointerEventType> seen;
  sp::Vec2 moved{0.f};
  relay.addEntry(PointerEventType::BeginDrag,
                 [&](const sp::PointerEvent& e) { seen.push_back(e.type); });
  relay.addEntry(PointerEventType::Drag, [&](const sp::PointerEvent& e) {
    seen.push_back(e.type);
    // Summed over Drag events alone. The total can reach the full distance only if the movement
    // that set off BeginDrag is also contained in a Drag delta.
    moved += e.delta;
  });
  relay.addEntry(PointerEventType::EndDrag,
                 [&](const sp::PointerEvent& e) { seen.push_back(e.type); });
  relay.addEntry(PointerEventType::Down,
                 [&](const sp::PointerEvent& e) { seen.push_back(e.type); });

  script().drag({600.f, 300.f}, {660.f, 340.f}, 4);
  // Six frames cover the press, the four steps and the release. The shortest sequence accepted
  // below is Down, BeginDrag, Drag, EndDrag.
  engine->runFrames(6);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen.front(), PointerEventType::Down);
  EXPECT_EQ(seen[1], PointerEventType::BeginDrag);
  EXPECT_EQ(seen.back(), PointerEventType::EndDrag);
  EXPECT_FLOAT_EQ(moved.x, 60.f) << "the drag deltas add up to the whole movement";
  EXPECT_FLOAT_EQ(moved.y, 40.f);
  EXPECT_EQ(clicks, 0) << "a drag is no click";

  // A small wobble stays a click.
  script().drag({600.f, 300.f}, {603.f, 301.f}, 2);
  // Moving 3 px across and 1 px up is about 3.2 px in all, too little to count as a drag, so the
  // release still clicks.
  engine->runFrames(4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, OnScreenButtonsAndAimPadFeedTheInput) {
  sp::Canvas& c = makeCanvas("C");
  auto& fire = makeRect(c.object(), "Fire", 100, 100, 80, 80).addComponent<sp::OnScreenButton>();
  // This name is what links the widget to the input: code asking for the button "Fire" sees it
  // held while the pointer is down on the rectangle.
  fire.buttonName = "Fire";
  auto& pad = makeRect(c.object(), "Aim", 900, 300, 400, 400).addComponent<sp::AimPadArea>();
  pad.padName = "Aim";
  sp::Input& in = sp::Input::of(*engine);

  script().pointerDown({100.f, 100.f});
  engine->runFrames(2);
  EXPECT_TRUE(in.button("Fire"));
  script().pointerUp({100.f, 100.f});
  engine->runFrames(2);
  EXPECT_FALSE(in.button("Fire"));

  int began = 0, ended = 0;
  in.aimDragBegan.add([&](const std::string&) { ++began; });
  in.aimDragEnded.add([&](const std::string&) { ++ended; });
  // Starts at the pad's centre and stays inside it, as the pad covers x 700 to 1100. However many
  // steps the drag has, it must report one beginning and one end.
  script().drag({900.f, 300.f}, {960.f, 300.f}, 3);
  engine->runFrames(6);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(UiTest, LinkTextReportsTheTappedLinksName) {
  sp::Canvas& c = makeCanvas("C");
  // With a factor of 1 a layout unit is a pixel, which lets the positions below be worked out by
  // hand.
  c.setScaleFactor(1.f);
  sp::SceneObject& o = makeRect(c.object(), "Terms", 640, 360, 400, 100);
  auto& label = o.addComponent<sp::Text>();
  label.fontSize = 20;  // 11 px per character, 23 px per line (headless metrics)
  label.alignment = sp::TextAlignment::UpperLeft;
  // One link name is quoted and the other bare, and both forms must be read. The visible text is
  // "Read our Privacy and Terms".
  label.setText("Read our <link=\"privacy\"><u>Privacy</u></link> and <link=terms>Terms</link>");
  auto& links = o.addComponent<sp::LinkText>();
  std::vector<std::string> seen;
  links.onLinkClicked.add([&](const std::string& n) { seen.push_back(n); });
  ASSERT_EQ(links.links().size(), 2u);
  // Positions count visible characters, not markup. "Read our " takes 0 to 8, so "Privacy" fills 9
  // to 15 and last, 16, is one past its end.
  EXPECT_EQ(links.links()[0].first, 9);
  EXPECT_EQ(links.links()[0].last, 16);

  float left = 440.f, top = 410.f;
  // The rectangle's upper left corner is (440, 410). Adding half a character aims at the middle of
  // a glyph: 10 is the "r" of "Privacy", 2 the "a" of "Read" and 22 the first "e" of "Terms".
  EXPECT_EQ(links.linkAt({left + 11.f * 10.5f, top - 5.f}), "privacy");
  EXPECT_EQ(links.linkAt({left + 11.f * 2.5f, top - 5.f}), "");
  EXPECT_EQ(links.linkAt({left + 11.f * 22.5f, top - 5.f}), "terms");
  ui().clickAt(c, {left + 11.f * 10.5f, top - 5.f});
  // Reports the link by name without any position. An unknown name returns false and adds nothing
  // to the list.
  EXPECT_TRUE(links.tapLink("terms"));
  EXPECT_FALSE(links.tapLink("nothing"));
  EXPECT_EQ(seen, (std::vector<std::string>{"privacy", "terms"}));

  // Narrower and centred: "and Terms" wraps to a second line, centred under the first.
  o.getComponent<sp::UiRect>()->width = 200.f;
  // At 11 px a character, 200 px hold 18 characters: "Read our Privacy" has 16 and "and" no longer
  // fits. The first line spans x 552 to 728 and y 360 to 383; the second is 99 px wide, from
  // 590.5, and spans y 337 to 360.
  label.alignment = sp::TextAlignment::MiddleCenter;
  EXPECT_EQ(links.linkAt({640.f, 350.f}), "terms");
  EXPECT_EQ(links.linkAt({600.f, 350.f}), "") << "on \"and\"";
  // 680 is 128 px into the first line, character 11, the "i" of "Privacy". 640 is 88 px in,
  // character 8, the space.
  EXPECT_EQ(links.linkAt({680.f, 372.f}), "privacy");
  EXPECT_EQ(links.linkAt({640.f, 372.f}), "") << "the space before \"Privacy\"";

  // A renderer's own measure is used when it sets one: twice as wide, "Privacy" moves right.
  ui().measureText = [](float size, std::string_view t) { return t.size() * size * 1.1f; };
  // At size 20 the measure gives 22 px a character, so all 26 characters fit in 800 px on one line
  // starting at x 240. The old 11 px spacing would point at character 5, in "our", which is no
  // link.
  label.alignment = sp::TextAlignment::UpperLeft;
  o.getComponent<sp::UiRect>()->width = 800.f;
  EXPECT_EQ(links.linkAt({240.f + 22.f * 10.5f, 405.f}), "privacy");
  EXPECT_EQ(links.linkAt({240.f + 11.f * 10.5f, 405.f}), "");
}

}  // namespace
