// The windowed backend inside a running engine: events pushed on the window's own queue go
// the way a player's would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/audio/audio_system.h"
#include "platform/gfx/gfx.h"
#include "platform/input/input.h"
#include "platform/io/files.h"

#include "platform/core/state_dump.h"
#include "platform/packages/minimap.h"
#include "platform/render/display.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/virtual_pad.h"
#include "platform/render/window_input.h"
#include "platform/ui/ui.h"
#include "test_support.h"

using namespace sp;
using namespace sp::render;
using T = WindowEvent::Type;

namespace {

class DisplayTest : public sptest::EngineTest {
 protected:
  void SetUp() override {
    if (!Window::displayAvailable()) GTEST_SKIP() << "no display";
    sptest::EngineTest::SetUp();
    EngineConfig c;
    c.headless = false;
    makeEngine(c);
  }
  void TearDown() override {
    display.reset();
    sptest::EngineTest::TearDown();
  }
  void open() {
    display = std::make_unique<Display>(*engine);
    WindowConfig c;
    c.width = 640;
    c.height = 360;
    c.hidden = true;
    c.vsync = false;
    std::string error;
    ASSERT_TRUE(display->open(c, error)) << error;
  }
  // A frame as the windowed loop runs it.
  void frame() {
    display->pumpEvents();
    engine->frame(1.f / 60.f);
    display->draw();
    display->present();
  }
  void push(T type, int x = 0, int y = 0, MouseButton b = MouseButton::Left) {
    WindowEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = b;
    display->window().pushEvent(e);
  }
  void pushKey(T type, render::Key k) {
    WindowEvent e;
    e.type = type;
    e.key = k;
    display->window().pushEvent(e);
  }
  // A canvas with one button of 100 × 50 reference units whose centre sits at `centre`
  // (canvas pixels, y up).
  Button* addButton(Scene& s, const char* name, Vec2 centre, int* clicks) {
    SceneObject* root = nullptr;
    for (const auto& r : s.roots())
      if (r->name() == "Canvas") root = r.get();
    if (!root) {
      root = &s.createObject("Canvas");
      root->addComponent<Canvas>().setScaleFactor(1.f);
    }
    SceneObject& b = root->createChild(name);
    b.addComponent<UiRect>(100.f, 50.f).setCanvasPosition(centre);
    b.addComponent<Image>().color = Vec4(0.9f, 0.2f, 0.2f, 1.f);
    auto& button = b.addComponent<Button>();
    button.addListener([clicks] { ++*clicks; });
    return &button;
  }
  std::unique_ptr<Display> display;
};

}  // namespace

TEST_F(DisplayTest, MouseClickOnTheWindowReachesTheButtonsListeners) {
  int clicks = 0, others = 0;
  loadTestScene([&](Scene& s) {
    addButton(s, "Play", {320.f, 180.f}, &clicks);
    addButton(s, "Other", {100.f, 300.f}, &others);
  });
  open();
  frame();
  // The window's y runs down: the canvas point (320, 180) is window (320, 360 - 180).
  push(T::MouseMove, 320, 180);
  push(T::MouseDown, 320, 180);
  frame();
  EXPECT_EQ(clicks, 0);  // a click is a press and a release
  push(T::MouseUp, 321, 181);
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(others, 0);

  // Pressed on one button, released on empty ground: no click.
  push(T::MouseDown, 320, 180);
  frame();
  push(T::MouseUp, 600, 20);
  frame();
  EXPECT_EQ(clicks, 1);

  // The button at the top left of the canvas.
  push(T::MouseDown, 100, 60);
  push(T::MouseUp, 100, 60);
  frame();
  EXPECT_EQ(others, 1);
}

TEST_F(DisplayTest, KeysHoldAxesAndButtonsAndPressTheirOnScreenButton) {
  int transforms = 0;
  loadTestScene([&](Scene& s) { addButton(s, "TransformButton", {500.f, 100.f}, &transforms); });
  open();
  Input& in = Input::of(*engine);
  pushKey(T::KeyDown, render::Key::W);
  pushKey(T::KeyDown, render::Key::A);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisVertical), 1.f);
  EXPECT_FLOAT_EQ(in.axis(kAxisHorizontal), -1.f);
  EXPECT_TRUE(in.keyDown(sp::Key::W));
  pushKey(T::KeyUp, render::Key::W);
  pushKey(T::KeyDown, render::Key::Down);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisVertical), -1.f);
  EXPECT_TRUE(in.keyUp(sp::Key::W));

  // T holds "Transform" and taps the visible transform button.
  pushKey(T::KeyDown, render::Key::T);
  frame();
  EXPECT_TRUE(in.button("Transform"));
  pushKey(T::KeyUp, render::Key::T);
  frame();
  EXPECT_FALSE(in.button("Transform"));
  EXPECT_EQ(transforms, 1);

  // Escape is the back key the game reads.
  pushKey(T::KeyDown, render::Key::Escape);
  frame();
  EXPECT_TRUE(in.keyDown(sp::Key::Escape));

  // Losing the focus lets go of every key.
  WindowEvent lost;
  lost.type = T::FocusLost;
  display->window().pushEvent(lost);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisHorizontal), 0.f);
  EXPECT_FLOAT_EQ(in.axis(kAxisVertical), 0.f);
}

TEST_F(DisplayTest, RightDragLooksAroundAndTheWheelScrolls) {
  loadTestScene();
  open();
  Input& in = Input::of(*engine);
  push(T::MouseMove, 100, 100);
  frame();
  WindowEvent move;
  move.type = T::MouseMove;
  move.x = 110;
  move.y = 90;
  move.dx = 10;
  move.dy = -10;
  display->window().pushEvent(move);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisMouseX), 0.f);  // no look without the right button
  push(T::MouseDown, 110, 90, MouseButton::Right);
  display->window().pushEvent(move);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisMouseX), 1.f);  // 10 pixels at 0.1 per pixel
  EXPECT_FLOAT_EQ(in.axis(kAxisMouseY), 1.f);  // up the screen is up
  WindowEvent wheel;
  wheel.type = T::Wheel;
  wheel.wheel = 2.f;
  display->window().pushEvent(wheel);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisMouseScroll), 0.2f);
  frame();
  EXPECT_FLOAT_EQ(in.axis(kAxisMouseScroll), 0.f);
}

TEST_F(DisplayTest, MinimisingPausesRestoringResumesClosingQuits) {
  loadTestScene();
  open();
  push(T::Minimized);
  frame();
  EXPECT_TRUE(engine->app().paused());
  EXPECT_TRUE(display->minimized());
  push(T::Restored);
  frame();
  EXPECT_FALSE(engine->app().paused());
  push(T::Quit);
  frame();
  EXPECT_TRUE(engine->isShutDown());
}

TEST_F(DisplayTest, DrawsTheHighestDepthCameraAndTheCanvasOverIt) {
  loadTestScene([](Scene& s) {
    // The lower camera looks away from the box.
    SceneObject& low = s.createObject("Low");
    low.transform().setEulerAngles({0, 180, 0});
    low.addComponent<Camera>().depth = 0.f;
    SceneObject& high = s.createObject("High");
    auto& c = high.addComponent<Camera>();
    c.depth = 1.f;
    SceneObject& box = s.createObject("Box");
    box.transform().setPosition({0, 0, 5});
    box.addComponent<MeshRenderer>(PrimitiveMesh::Box,
                                   std::make_shared<Material>("green", Vec4(0, 1, 0, 1)));
    SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>().setScaleFactor(1.f);
    SceneObject& bar = canvas.createChild("Bar");
    bar.addComponent<UiRect>(200.f, 20.f).setCanvasPosition({320.f, 20.f});
    bar.addComponent<Image>().color = Vec4(1, 1, 0, 1);
  });
  open();
  frame();
  std::vector<std::uint8_t> px;
  int w, h;
  ASSERT_TRUE(display->window().readPixels(px, w, h));
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  // The box, green, in the middle (dim: the scene has no sun).
  EXPECT_GT(at(320, 180)[1], 40);
  EXPECT_LT(at(320, 180)[0], 10);
  EXPECT_LT(at(320, 180)[2], 10);
  EXPECT_GT(at(320, 340)[0], 200);  // the bar, yellow, at the bottom
  EXPECT_GT(at(320, 340)[1], 200);
  EXPECT_LT(at(320, 340)[2], 60);
  EXPECT_EQ(display->renderStats().items, 1);
}

TEST_F(DisplayTest, MinimapShowsItsMarkersRoundTheTarget) {
  loadTestScene([](Scene& s) {
    s.createObject("Camera").addComponent<Camera>();
    SceneObject& player = s.createObject("Player");
    SceneObject& enemy = s.createObject("Enemy");
    enemy.transform().setPosition({0, 0, 60});  // half the view radius ahead
    auto& marker = enemy.addComponent<MinimapMarker>();
    marker.color = Vec4(1, 0, 0, 1);
    marker.iconSize = 16.f;
    SceneObject& mapObj = s.createObject("Minimap");
    auto& map = mapObj.addComponent<Minimap>();
    map.viewRadius = 120.f;
    map.mapSize = 200.f;
    map.setFollowTarget(&player.transform());
  });
  open();
  frame();
  frame();
  std::vector<std::uint8_t> px;
  int w, h;
  ASSERT_TRUE(display->window().readPixels(px, w, h));
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  // Top-right square of 200 px with a 16 px margin: centre (524, 116); the enemy 50 px up.
  const std::uint8_t* blip = at(524, 66);
  EXPECT_GT(blip[0], 200);
  EXPECT_LT(blip[1], 60);
  const std::uint8_t* arrow = at(524, 116);
  EXPECT_GT(arrow[2], 200);
}

TEST_F(DisplayTest, F1ShowsTheControlsAndF3TheFrameTimes) {
  loadTestScene([](Scene& s) { s.createObject("Camera").addComponent<Camera>(); });
  open();
  auto centre = [&] {
    std::vector<std::uint8_t> px;
    int w, h;
    EXPECT_TRUE(display->window().readPixels(px, w, h));
    const std::uint8_t* p = &px[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    return p[0] + p[1] + p[2];
  };
  frame();
  int sky = centre();
  pushKey(T::KeyDown, render::Key::F1);
  pushKey(T::KeyDown, render::Key::F3);
  frame();
  EXPECT_TRUE(display->helpVisible);
  EXPECT_TRUE(display->fpsVisible);
  EXPECT_LT(centre(), sky / 2);  // the dark help panel over the middle
  pushKey(T::KeyUp, render::Key::F1);
  pushKey(T::KeyDown, render::Key::F1);
  frame();
  EXPECT_FALSE(display->helpVisible);
  EXPECT_EQ(centre(), sky);
}

// Another window taking the focus pauses the game as minimising does (the two together
// resume only when both are over), unless the setting keeps it playing.
TEST_F(DisplayTest, LosingTheFocusPausesUnlessTheSettingKeepsPlaying) {
  struct Case {
    const char* setting;
    bool pauses;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"window.pauseOnFocusLoss=0", false}}) {
    SCOPED_TRACE(c.setting ? c.setting : "default");
    display.reset();
    EngineConfig config;
    config.headless = false;
    makeEngine(config);
    if (c.setting) ASSERT_TRUE(engine->settings().applyOverride(c.setting));
    loadTestScene();
    open();
    push(T::FocusLost);
    frame();
    EXPECT_EQ(engine->app().paused(), c.pauses);
    EXPECT_EQ(display->focusPaused(), c.pauses);
    push(T::Minimized);
    push(T::Restored);
    frame();
    EXPECT_EQ(engine->app().paused(), c.pauses) << "restored but still in the background";
    push(T::FocusGained);
    frame();
    EXPECT_FALSE(engine->app().paused());
    EXPECT_FALSE(display->focusPaused());
  }
}

TEST_F(DisplayTest, F11AndAltReturnToggleFullScreenAndAltReturnIsNoReturnForTheGame) {
  loadTestScene();
  open();
  ASSERT_FALSE(display->window().fullscreen());
  pushKey(T::KeyDown, render::Key::F11);
  pushKey(T::KeyUp, render::Key::F11);
  frame();
  EXPECT_TRUE(display->window().fullscreen());
  EXPECT_TRUE(engine->app().fullscreen()) << "the settings screen sees it";
  int x, y, w, h;
  display->window().placement(x, y, w, h);
  EXPECT_EQ(w, 640) << "the windowed size is kept while full screen";
  pushKey(T::KeyDown, render::Key::LeftAlt);
  pushKey(T::KeyDown, render::Key::Enter);
  frame();
  EXPECT_FALSE(display->window().fullscreen());
  EXPECT_FALSE(Input::of(*engine).key(sp::Key::Return));
  pushKey(T::KeyUp, render::Key::Enter);
  pushKey(T::KeyUp, render::Key::LeftAlt);
  pushKey(T::KeyDown, render::Key::Enter);
  frame();
  EXPECT_TRUE(Input::of(*engine).key(sp::Key::Return)) << "Return alone still reaches the game";
}

// A mapping in the saves folder's gamecontrollerdb.txt joins SDL's database; a controller
// plugged in and out (SDL's virtual joystick, through SDL's controller layer) is seen both ways.
TEST_F(DisplayTest, ControllersArePluggedInAndOutAndTheSavesFolderMappingIsRead) {
  // A player's mapping for a controller SDL's own database does not know.
  const std::string guid = "030000005e0400001234000000000000";
  ASSERT_TRUE(sp::files::writeAtomic(
      engine->paths().persistentFile(Display::kControllerMappings),
      "# a player's own mapping\n" + guid +
          ",Homemade pad,a:b1,b:b0,x:b3,y:b2,start:b7,leftx:a0,lefty:a1,platform:Linux,\n"));
  loadTestScene();
  open();
  EXPECT_TRUE(log->contains(LogLevel::Info, "Controller mappings: 1 from"));
  EXPECT_NE(Window::controllerMapping(guid).find("Homemade pad,a:b1,b:b0"), std::string::npos)
      << Window::controllerMapping(guid);

  std::string error;
  ASSERT_TRUE(VirtualPad::attach(error)) << error;
  EXPECT_FALSE(VirtualPad::attach(error)) << "one at a time";
  frame();
  EXPECT_EQ(display->window().padName(), VirtualPad::kName);
  EXPECT_TRUE(log->contains(LogLevel::Info, "Gamepad connected: Steel Patrol virtual controller"));
  ASSERT_TRUE(VirtualPad::button(PadButton::RightShoulder, true, error)) << error;
  frame();
  frame();
  EXPECT_TRUE(Input::of(*engine).button("Fire"));
  ASSERT_TRUE(VirtualPad::detach(error)) << error;
  frame();
  frame();
  EXPECT_EQ(display->window().padName(), "");
  EXPECT_TRUE(log->contains(LogLevel::Info, "Gamepad disconnected"));
  EXPECT_FALSE(Input::of(*engine).button("Fire")) << "unplugged with the button held";
  EXPECT_FALSE(VirtualPad::button(PadButton::South, true, error));
}

// On a screen without gameplay buttons the controller moves a focus between the buttons a
// tap could reach and South presses the focused one; a button under another is skipped.
TEST_F(DisplayTest, OnAMenuTheControllerMovesAFocusAndSouthPressesIt) {
  int top = 0, middle = 0, bottom = 0, covered = 0, cover = 0;
  loadTestScene([&](Scene& s) {
    addButton(s, "Top", {320.f, 260.f}, &top);
    addButton(s, "Middle", {320.f, 175.f}, &middle);
    addButton(s, "Bottom", {320.f, 90.f}, &bottom);
    addButton(s, "Covered", {500.f, 175.f}, &covered);
    addButton(s, "Cover", {500.f, 175.f}, &cover);
  });
  open();
  std::string error;
  ASSERT_TRUE(VirtualPad::attach(error)) << error;
  auto press = [&](PadButton b) {
    ASSERT_TRUE(VirtualPad::button(b, true, error)) << error;
    frame();
    ASSERT_TRUE(VirtualPad::button(b, false, error)) << error;
    frame();
    frame();
  };
  auto focus = [&] {
    SceneObject* f = WindowInput::of(*engine).padFocused();
    return f ? f->name() : std::string();
  };
  frame();
  press(PadButton::DpadDown);
  EXPECT_EQ(focus(), "Bottom") << "from Middle, nearest the centre";
  press(PadButton::DpadUp);
  press(PadButton::DpadUp);
  EXPECT_EQ(focus(), "Top");
  press(PadButton::DpadUp);
  EXPECT_EQ(focus(), "Top") << "nothing above";
  press(PadButton::South);
  EXPECT_EQ(top, 1);
  press(PadButton::DpadDown);
  press(PadButton::DpadRight);
  EXPECT_EQ(focus(), "Cover");
  press(PadButton::South);
  EXPECT_EQ(cover, 1);
  EXPECT_EQ(middle + bottom + covered, 0);
  // The stick steps once per push, as the d-pad does.
  ASSERT_TRUE(VirtualPad::axis(PadAxis::LeftX, -1.f, error));
  frame();
  frame();
  ASSERT_TRUE(VirtualPad::axis(PadAxis::LeftX, 0.f, error));
  frame();
  EXPECT_EQ(focus(), "Middle");
  ASSERT_TRUE(VirtualPad::detach(error)) << error;
  frame();
}

// The keyboard walks the same focus: the first arrow shows it, arrows move it, Tab walks the
// buttons in reading order (Shift+Tab back, round at the ends), Return presses, Escape is left
// to the game. Moving the mouse hands over to the hover wash; a key held in play and let go
// on the menu still lets go.
TEST_F(DisplayTest, OnAMenuTheKeyboardMovesTheFocusAndTheMouseHovers) {
  int top = 0, middle = 0, bottom = 0, right = 0;
  loadTestScene([&](Scene& s) {
    addButton(s, "Top", {320.f, 260.f}, &top);
    addButton(s, "Middle", {320.f, 175.f}, &middle);
    addButton(s, "Right", {500.f, 175.f}, &right);
    addButton(s, "Bottom", {320.f, 90.f}, &bottom);
  });
  open();
  Input& in = Input::of(*engine);
  auto tap = [&](render::Key k) {
    pushKey(T::KeyDown, k);
    frame();
    pushKey(T::KeyUp, k);
    frame();
  };
  auto focus = [&] {
    SceneObject* f = WindowInput::of(*engine).padFocused();
    return f ? f->name() : std::string();
  };
  frame();
  EXPECT_EQ(focus(), "") << "no focus before a menu key";
  tap(render::Key::Down);
  EXPECT_EQ(focus(), "Middle") << "the first press shows it where it stands";
  EXPECT_FALSE(in.key(sp::Key::DownArrow)) << "the menu took the arrow";
  EXPECT_FLOAT_EQ(in.axis(kAxisVertical), 0.f);
  tap(render::Key::Down);
  EXPECT_EQ(focus(), "Bottom");
  tap(render::Key::Up);
  tap(render::Key::Right);
  EXPECT_EQ(focus(), "Right");
  // Reading order: Top, Middle, Right, Bottom.
  std::vector<std::string> walked;
  for (int i = 0; i < 4; ++i) {
    tap(render::Key::Tab);
    walked.push_back(focus());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Bottom", "Top", "Middle", "Right"}));
  pushKey(T::KeyDown, render::Key::LeftShift);
  tap(render::Key::Tab);
  pushKey(T::KeyUp, render::Key::LeftShift);
  EXPECT_EQ(focus(), "Middle") << "Shift+Tab goes back";
  pushKey(T::KeyDown, render::Key::Enter);
  frame();
  EXPECT_EQ(middle, 0) << "a press is a press and a release";
  pushKey(T::KeyUp, render::Key::Enter);
  frame();
  frame();
  EXPECT_EQ(middle, 1);
  EXPECT_EQ(top + bottom + right, 0);
  display->recordFrames(true);
  auto overlays = [&] { return engine->stateDump().dump()["render"]["overlays"]; };
  frame();
  EXPECT_EQ(overlays()["padFocus"], "Middle");
  pushKey(T::KeyDown, render::Key::Escape);
  frame();
  EXPECT_TRUE(in.keyDown(sp::Key::Escape)) << "back stays the game's";
  pushKey(T::KeyUp, render::Key::Escape);

  // The mouse over Top: no focus ring, Top washed.
  push(T::MouseMove, 320, 360 - 260);
  frame();
  frame();
  EXPECT_EQ(focus(), "");
  EXPECT_EQ(overlays()["hover"], "Top");
  push(T::MouseMove, 20, 20);
  frame();
  frame();
  EXPECT_TRUE(overlays()["hover"].is_null());
}

// The F1 help with the shipped controls table fits the window: the box inside it, every line
// inside the box, at the two sizes the game is played at and at a small one.
TEST_F(DisplayTest, TheF1HelpFitsTheWindowAtEachSize) {
  loadTestScene();
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{800, 450}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    display = std::make_unique<Display>(*engine);
    WindowConfig c;
    c.width = w;
    c.height = h;
    c.hidden = true;
    c.vsync = false;
    std::string error;
    ASSERT_TRUE(display->open(c, error)) << error;
    display->recordFrames(true);
    display->helpVisible = true;
    frame();
    nlohmann::json help = engine->stateDump().dump()["render"]["overlays"]["help"];
    ASSERT_TRUE(help.is_object());
    ASSERT_GE(help["rows"].size(), 10u) << "the shipped table";
    std::vector<float> box = help["box"];
    EXPECT_GE(box[0], 0.f);
    EXPECT_GE(box[1], 0.f);
    EXPECT_LE(box[2], float(w));
    EXPECT_LE(box[3], float(h));
    EXPECT_LE(help["textRight"].get<float>(), box[2]);
    display.reset();
  }
}
