#pragma once
// The key, mouse and gamepad bindings of windowed runs (data/controls.json).
#include <string>
#include <utility>
#include <vector>

#include "platform/render/window_event.h"

namespace sp::render {

struct AxisBinding {
  std::string name;
  std::vector<Key> positive, negative;
  bool hasPad = false;
  PadAxis pad = PadAxis::LeftX;
  bool padInverted = false;  // pad y axes grow downward
  // Seconds the keys take to move the axis from rest to full (and back on release); 0: at
  // once. Digital keys on an analogue stick (the flight stick) ramp so a tap is a nudge.
  float rampSeconds = 0.f;
};

struct ButtonBinding {
  std::string action;  // the input button of that name is held with the key
  std::vector<Key> keys;
  std::vector<PadButton> pad;
  Key padKey = Key::Unknown;  // a key the pad button stands for
  // On-screen widgets the key presses: the first active one of these names.
  std::vector<std::string> widgets;
};

struct Controls {
  float mouseSensitivity = 0.1f;  // "Mouse X"/"Mouse Y" per pixel
  float scrollPerNotch = 0.1f;
  float padLookSpeed = 12.f;  // pixels of look per frame at full right stick
  float padDeadZone = 0.2f;
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  std::vector<std::pair<std::string, std::string>> help;  // (controls, what they do)

  // The built-in table; loadControls starts from it.
  static Controls defaults();
};

// Reads the file; a missing or broken file (or entry) is logged and the defaults stand in.
Controls loadControls(const std::string& path);
bool parseKey(const std::string& name, Key& out);
bool parsePadButton(const std::string& name, PadButton& out);  // "South", "North"...
// "LeftX", "RightTrigger"...; a leading "-" sets `inverted`.
bool parsePadAxis(std::string name, PadAxis& out, bool& inverted);

}  // namespace sp::render
