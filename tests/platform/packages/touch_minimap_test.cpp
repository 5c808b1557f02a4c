/*
 * Feeds pointer events to the touch controls and checks the input axes and buttons they drive,
 * then checks where the minimap places its markers. Most control tests hand events straight to
 * onPointer, while one sends scripted touches through the UI system to prove that widgets pass
 * them on. Axes and buttons are read after the engine has run a frame, since that is when a
 * control's state reaches the input. The minimap is queried directly, as its blips follow from the
 * current positions of the objects.
 */
#include <gtest/gtest.h>

#include "packages_fixture.h"
#include "platform/ui/ui.h"

namespace {

using sp::Vec2;
using sp::Vec3;

class TouchAndMapTest : public sptest::PackagesTest {
 protected:
  // The default press position of (100, 100) is where the joystick test puts its fingers down, so
  // its drags can be read as offsets from that point.
  sp::PointerEvent ev(sp::PointerEventType t, Vec2 pos, Vec2 press = Vec2(100.f)) {
    sp::PointerEvent e;
    e.type = t;
    e.position = pos;
    e.pressPosition = press;
    return e;
  }
};

TEST_F(TouchAndMapTest, JoysticksFeedTheirAxesAndCentreOnRelease) {
  loadTestScene([](sp::Scene& s) {
    s.createObject("Stick").addComponent<sp::TouchJoystick>().radius = 100.f;
    s.createObject("PlaneStick").addComponent<sp::PlaneStick>().radius = 100.f;
  });
  auto* stick = engine->findObject("Stick")->getComponent<sp::TouchJoystick>();
  auto* plane = engine->findObject("PlaneStick")->getComponent<sp::PlaneStick>();
  using T = sp::PointerEventType;
  stick->onPointer(ev(T::Down, Vec2(100.f)));
  // An offset of 50 to the right over a radius of 100 gives 0.5 on the horizontal axis.
  stick->onPointer(ev(T::Drag, Vec2(150.f, 100.f)));
  plane->onPointer(ev(T::Down, Vec2(100.f)));
  plane->onPointer(ev(T::Drag, Vec2(100.f, 400.f)));  // beyond the radius: clamped
  engine->frame();
  EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input().axis("Vertical"), 0.f);
  EXPECT_FLOAT_EQ(input().axis("PlaneVertical"), 1.f);
  EXPECT_FLOAT_EQ(input().axis("PlaneHorizontal"), 0.f);
  // An offset of (3, 2) is under 4 percent of the radius, small enough to count as no movement at
  // all.
  stick->onPointer(ev(T::Drag, Vec2(103.f, 102.f)));
  engine->frame();
  EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0.f) << "inside the dead zone";
  stick->onPointer(ev(T::Drag, Vec2(20.f, 20.f)));  // beyond the radius, diagonally
  engine->frame();
  // The offset of (-80, -80) is about 113 long, so it is shortened to the radius as a whole. Each
  // axis then reads -0.7071; clamping the axes separately would have left -0.8.
  EXPECT_NEAR(input().axis("Horizontal"), -0.7071f, 1e-3f);
  EXPECT_NEAR(input().axis("Vertical"), -0.7071f, 1e-3f);
  stick->onPointer(ev(T::Up, Vec2(30.f, 30.f)));
  plane->object().setActive(false);  // a screen closing lets go of the stick
  engine->frame();
  EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(input().axis("PlaneVertical"), 0.f);
}

TEST_F(TouchAndMapTest, TouchesOnTheScreenReachTheControlsThroughTheWidgets) {
  // At this screen size the test can use the same numbers for a widget's centre and for the
  // pointer that touches it.
  sp::UiSystem::of(*engine).setScreenSize(1280.f, 720.f);
  loadTestScene([](sp::Scene& s) {
    sp::SceneObject& canvas = s.createObject("HUD");
    canvas.addComponent<sp::Canvas>();
    auto widget = [&](const char* name, sp::Vec2 at, float size) -> sp::SceneObject& {
      sp::SceneObject& o = canvas.createChild(name);
      o.addComponent<sp::UiRect>(size, size).setCanvasPosition(at);
      // Each control gets an image and a rectangle, so that there is something on the canvas for a
      // touch to land on.
      o.addComponent<sp::Image>();
      return o;
    };
    widget("Stick", {200.f, 200.f}, 300.f).addComponent<sp::TouchJoystick>().radius = 100.f;
    widget("Fire", {1100.f, 200.f}, 120.f).addComponent<sp::FireButton>().buttonName = "Fire1";
  });
  sp::ScriptedInput& script = input().scripted();
  script.pointerDown({200.f, 200.f});
  // The finger slides 10 units at a time to x 250, half the radius from the centre. Running eight
  // frames leaves a few spare after the fifth move.
  for (int i = 1; i <= 5; ++i)
    script.later(i, [i](sp::Input& in) { in.pointerMoveTo({200.f + 10.f * i, 200.f}); });
  engine->runFrames(8);
  EXPECT_NEAR(input().axis("Horizontal"), 0.5f, 0.05f);
  EXPECT_NEAR(input().axis("Vertical"), 0.f, 0.01f);
  script.pointerUp({250.f, 200.f});
  engine->runFrames(2);
  EXPECT_FLOAT_EQ(input().axis("Horizontal"), 0.f);

  int presses = 0;
  engine->findObjectOfType<sp::FireButton>()->onPress.add([&] { ++presses; });
  script.pointerDown({1100.f, 200.f});
  engine->runFrames(2);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(input().button("Fire1"));
  script.pointerUp({1100.f, 200.f});
  engine->runFrames(2);
  EXPECT_FALSE(input().button("Fire1"));
}

TEST_F(TouchAndMapTest, FireAndGasButtonsPressAndRelease) {
  loadTestScene([](sp::Scene& s) {
    s.createObject("Fire").addComponent<sp::FireButton>().buttonName = "Fire1";
    s.createObject("Gas").addComponent<sp::GasButton>();
  });
  auto* fire = engine->findObjectOfType<sp::FireButton>();
  auto* gas = engine->findObjectOfType<sp::GasButton>();
  std::vector<std::string> calls;
  fire->onPress.add([&] { calls.push_back("press"); });
  fire->onRelease.add([&] { calls.push_back("release"); });
  using T = sp::PointerEventType;
  fire->onPointer(ev(T::Down, Vec2(0.f)));
  // A second Down while the button is already held is ignored: the call list below has one press
  // for the pair.
  fire->onPointer(ev(T::Down, Vec2(0.f)));
  engine->frame();
  EXPECT_TRUE(input().button("Fire1"));
  fire->onPointer(ev(T::Up, Vec2(0.f)));
  engine->frame();
  EXPECT_FALSE(input().button("Fire1"));
  fire->onPointer(ev(T::Down, Vec2(0.f)));
  // Deactivating a held button releases it at once, without waiting for a frame, which gives the
  // last entry in the list.
  fire->object().setActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "press", "release"}));

  // This is a static query over the gas buttons, so callers need no reference to a particular one.
  EXPECT_FALSE(sp::GasButton::anyPressed());
  gas->onPointer(ev(T::Down, Vec2(0.f)));
  EXPECT_TRUE(gas->pressing);
  EXPECT_TRUE(sp::GasButton::anyPressed());
  gas->onPointer(ev(T::Up, Vec2(0.f)));
  EXPECT_FALSE(sp::GasButton::anyPressed());
}

TEST_F(TouchAndMapTest, MinimapCentresOnItsTargetAndSkipsHiddenMarkers) {
  loadTestScene([](sp::Scene& s) {
    auto& map = s.createObject("Map").addComponent<sp::Minimap>();
    map.viewRadius = 100.f;
    // The map is 200 across and shows 100 m in each direction, so one metre is one map unit.
    map.mapSize = 200.f;
    sp::SceneObject& player = s.createObject("Player");
    player.transform().setPosition(Vec3(10.f, 0.f, 10.f));
    player.addComponent<sp::MinimapMarker>();
    sp::SceneObject& ahead = s.createObject("Ahead");
    // The marker is 50 m ahead of the player and 5 m higher. Height plays no part on the map, so
    // its blip lands at (0, 50).
    ahead.transform().setPosition(Vec3(10.f, 5.f, 60.f));
    ahead.addComponent<sp::MinimapMarker>();
    sp::SceneObject& far = s.createObject("Far");
    // At 490 m from the player this lies far outside the view radius of 100 m.
    far.transform().setPosition(Vec3(500.f, 0.f, 10.f));
    far.addComponent<sp::MinimapMarker>();
    s.createObject("Plain");
  });
  auto* map = engine->findObjectOfType<sp::Minimap>();
  EXPECT_TRUE(map->blips().empty()) << "nothing without a follow target";
  sp::SceneObject* player = engine->findObject("Player");
  map->setFollowTarget(&player->transform());
  EXPECT_EQ(map->followTarget(), &player->transform());
  auto blips = map->blips();
  ASSERT_EQ(blips.size(), 2u) << "the far marker is off the map";
  EXPECT_TRUE(sp::math::approx(Vec3(blips[0].position, 0.f), Vec3(0.f)));
  EXPECT_TRUE(sp::math::approx(Vec3(blips[1].position, 0.f), Vec3(0.f, 50.f, 0.f)));

  // Turned to face +x, the marker that was ahead is now to the left.
  player->transform().setRotation(sp::math::fromEuler(0.f, 90.f, 0.f));
  // The point is still 50 m away along +z, but the map turns with the player, so the distance
  // moves from up to left: (0, 50) becomes (-50, 0).
  EXPECT_TRUE(
      sp::math::approx(Vec3(map->toMap(Vec3(10.f, 0.f, 60.f)), 0.f), Vec3(-50.f, 0.f, 0.f), 1e-3f));

  EXPECT_TRUE(sp::MinimapMarker::has(*engine->findObject("Ahead")));
  EXPECT_FALSE(sp::MinimapMarker::has(*engine->findObject("Plain")));
  sp::MinimapMarker::of(*engine->findObject("Ahead"))->setHidden(true);
  // Only the player's own blip remains once the other marker in range is hidden.
  EXPECT_EQ(map->blips().size(), 1u);
  engine->frame();
  EXPECT_TRUE(map->drawList().empty()) << "headless runs draw nothing";
}

}  // namespace
