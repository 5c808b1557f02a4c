#pragma once
// Window events in the engine's own terms, so the input and UI code never see SDL's.
#include <cstdint>
#include <string>

namespace sp::render {

enum class Key : std::uint16_t {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Up,
  Down,
  Left,
  Right,
  Space,
  Enter,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

const char* keyName(Key k);

enum class MouseButton : std::uint8_t { Left, Middle, Right };

// Gamepad buttons and axes by position (south is A on most pads).
enum class PadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis : std::uint8_t {
  LeftX,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count
};

struct WindowEvent {
  enum class Type : std::uint8_t {
    Quit,
    Resized,  // width, height: the new drawable size
    Minimized,
    Restored,
    FocusLost,
    FocusGained,
    KeyDown,  // key; repeat set for auto-repeat
    KeyUp,
    MouseMove,  // x, y in window pixels; dx, dy
    MouseDown,  // x, y, button
    MouseUp,
    Wheel,  // wheel: +1 per notch away from the user
    PadButtonDown,
    PadButtonUp,
    PadAxisMoved,  // axis, value in [-1, 1] (triggers 0..1); y axes grow downward
    PadAdded,
    PadRemoved,
  };
  Type type = Type::Quit;
  Key key = Key::Unknown;
  bool repeat = false;
  bool touch = false;  // a mouse button event the system made from a finger
  MouseButton button = MouseButton::Left;
  PadButton padButton = PadButton::South;
  PadAxis padAxis = PadAxis::LeftX;
  float value = 0.f;
  int x = 0, y = 0, dx = 0, dy = 0;
  int width = 0, height = 0;
  float wheel = 0.f;
};

}  // namespace sp::render
