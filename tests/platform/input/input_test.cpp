/*
 * Feeds input in and checks what Input reports in each frame. Tests queue events on the scripted
 * source, or call Input directly, and then run a frame, at whose start the queued events take
 * effect. Down, up and movement readings last for one frame, while held keys, held buttons and set
 * axes keep their state until something changes it. Each check therefore belongs to one exact
 * frame, and adding or removing a frame() call changes what it should see.
 */
#include "platform/input/input.h"

#include "platform/input/scripted_input.h"
#include "test_support.h"

namespace {

using sp::Input;
using sp::Key;

class InputTest : public sptest::EngineTest {
 protected:
  Input& in() { return Input::of(*engine); }
  sp::ScriptedInput& script() { return in().scripted(); }
};

TEST_F(InputTest, AxesHoldTheirValueUntilReset) {
  EXPECT_EQ(in().axis("Horizontal"), 0.f);
  script().setAxis("Horizontal", 0.75f);
  script().setAxis("PlaneVertical", -1.f);
  EXPECT_EQ(in().axis("Horizontal"), 0.f) << "applied at the next frame start, not at once";
  engine->frame();
  EXPECT_FLOAT_EQ(in().axis("Horizontal"), 0.75f);
  EXPECT_FLOAT_EQ(in().axis("PlaneVertical"), -1.f);
  engine->runFrames(3);
  EXPECT_FLOAT_EQ(in().axis("Horizontal"), 0.75f);
  in().resetAxes();
  engine->frame();
  EXPECT_EQ(in().axis("Horizontal"), 0.f);
  EXPECT_EQ(in().axis("PlaneVertical"), 0.f);
  // An axis that was never set reads 0 and raises no error, so a misspelt name looks like an idle
  // stick.
  EXPECT_EQ(in().axis("NoSuchAxis"), 0.f);
}

TEST_F(InputTest, MouseAxesAreThisFramesDeltas) {
  script().moveMouse(3.f, -2.f);
  // Moves queued before the same frame add up: x is 3 + 1 = 4 and y is -2 + 0 = -2.
  script().moveMouse(1.f, 0.f);
  script().scroll(0.5f);
  engine->frame();
  EXPECT_FLOAT_EQ(in().axis("Mouse X"), 4.f);
  EXPECT_FLOAT_EQ(in().axis("Mouse Y"), -2.f);
  EXPECT_FLOAT_EQ(in().axis("Mouse ScrollWheel"), 0.5f);
  engine->frame();
  EXPECT_EQ(in().axis("Mouse X"), 0.f) << "no movement reads 0";
  EXPECT_EQ(in().axis("Mouse Y"), 0.f);
  EXPECT_EQ(in().axis("Mouse ScrollWheel"), 0.f);
}

TEST_F(InputTest, KeysAreDownOnlyInTheFrameOfThePress) {
  // A tap releases itself one frame after the press, while holdKey() leaves the key down.
  script().tapKey(Key::Escape);
  script().holdKey(Key::LeftArrow);
  engine->frame();
  EXPECT_TRUE(in().keyDown(Key::Escape));
  EXPECT_TRUE(in().key(Key::Escape));
  EXPECT_TRUE(in().keyDown(Key::LeftArrow));
  EXPECT_TRUE(in().anyKeyDown());
  engine->frame();
  EXPECT_FALSE(in().keyDown(Key::Escape));
  EXPECT_TRUE(in().keyUp(Key::Escape));
  EXPECT_FALSE(in().key(Key::Escape));
  EXPECT_FALSE(in().keyDown(Key::LeftArrow));
  EXPECT_TRUE(in().key(Key::LeftArrow)) << "held keys stay held";
  engine->frame();
  EXPECT_FALSE(in().keyUp(Key::Escape));
  // LeftArrow is still held here, so anyKeyDown() reports new presses and not held keys.
  EXPECT_FALSE(in().anyKeyDown());
}

TEST_F(InputTest, PointerDownThisFrameAndSecondMouseButton) {
  script().tap({100.f, 50.f});
  script().pointerDown({10.f, 10.f}, 1);
  engine->frame();
  EXPECT_TRUE(in().pointerDown());
  EXPECT_TRUE(in().pointerHeld());
  EXPECT_TRUE(in().mouseButton(1));
  // One change is the tap's press and the other the second button's; the tap's release follows in
  // the next frame.
  EXPECT_EQ(in().pointerChanges().size(), 2u);
  engine->frame();
  EXPECT_FALSE(in().pointerDown());
  EXPECT_TRUE(in().pointerUp());
  // pointerHeld() follows the first button alone, as the second is still down.
  EXPECT_FALSE(in().pointerHeld());
  EXPECT_TRUE(in().mouseButton(1)) << "second button still held";
  EXPECT_FALSE(in().mouseButtonDown(1));
  script().pointerUp({10.f, 10.f}, 1);
  engine->frame();
  EXPECT_FALSE(in().mouseButton(1));
  EXPECT_FALSE(in().mouseButton(7)) << "unknown buttons read as up";
}

TEST_F(InputTest, OnScreenButtonsPressedHeldReleased) {
  script().holdButton("Fire");
  engine->frame();
  EXPECT_TRUE(in().buttonDown("Fire"));
  EXPECT_TRUE(in().button("Fire"));
  engine->frame();
  EXPECT_FALSE(in().buttonDown("Fire"));
  EXPECT_TRUE(in().button("Fire"));
  script().releaseButton("Fire");
  engine->frame();
  EXPECT_TRUE(in().buttonUp("Fire"));
  EXPECT_FALSE(in().button("Fire"));
  EXPECT_FALSE(in().button("Jump"));
}

TEST_F(InputTest, AimPadDragBeginsMovesAndEnds) {
  int began = 0, ended = 0;
  // The comparison adds 1 or 0, so an event for a different pad would not be counted.
  in().aimDragBegan.add([&](const std::string& n) { began += n == "Aim"; });
  in().aimDragEnded.add([&](const std::string& n) { ended += n == "Aim"; });
  // Begin and move both come before the frame, so that one frame shows the start of the drag and
  // its movement together.
  in().beginAimDrag("Aim");
  in().moveAimDrag("Aim", {4.f, 1.f});
  engine->frame();
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(in().aimPad("Aim").began);
  EXPECT_TRUE(in().aimPad("Aim").dragging);
  EXPECT_FLOAT_EQ(in().aimPad("Aim").delta.x, 4.f);
  in().endAimDrag("Aim");
  engine->frame();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(in().aimPad("Aim").dragging);
  EXPECT_TRUE(in().aimPad("Aim").ended);
  // The frame that reports the end carries no movement left over from the drag.
  EXPECT_EQ(in().aimPad("Aim").delta.x, 0.f);
  engine->frame();
  EXPECT_FALSE(in().aimPad("Aim").ended);
}

// A source of our own, as the windowed backend adds them.
struct CountingSource : sp::InputSource {
  int polls = 0;
  void poll(Input& in) override {
    ++polls;
    // Writing the poll count to an axis makes each poll visible: the third frame reads 3.
    in.setAxis("Vertical", static_cast<float>(polls));
  }
};

TEST_F(InputTest, SourcesArePolledAtEveryFrameStart) {
  // Input takes ownership and returns the base type; the cast holds because this very object was
  // passed in. src is not used after removeSource().
  auto& src = static_cast<CountingSource&>(in().addSource(std::make_unique<CountingSource>()));
  engine->runFrames(3);
  EXPECT_EQ(src.polls, 3);
  EXPECT_FLOAT_EQ(in().axis("Vertical"), 3.f) << "what a source feeds shows in the same frame";
  in().removeSource(src);
  engine->frame();
  // One more poll would have made this 4; the axis keeps the last value the removed source wrote.
  EXPECT_FLOAT_EQ(in().axis("Vertical"), 3.f);
}

TEST_F(InputTest, ScriptedDragMovesThePointerFrameByFrame) {
  // The press takes the first frame, the three moves the next three, and the release the fifth.
  script().drag({0.f, 0.f}, {30.f, 0.f}, 3);
  engine->frame();
  EXPECT_TRUE(in().pointerDown());
  engine->runFrames(3);
  EXPECT_FLOAT_EQ(in().pointerPosition().x, 30.f);
  EXPECT_TRUE(in().pointerHeld());
  engine->frame();
  EXPECT_TRUE(in().pointerUp());
  EXPECT_TRUE(script().idle());
}

}  // namespace
