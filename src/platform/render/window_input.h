#pragma once
// The keyboard, mouse and gamepad of the window as an input source: window events are queued
// as they arrive and fed to the input at the next frame start.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/controls.h"
#include "platform/render/window_event.h"

namespace sp::render {

class WindowInput : public InputSource {
 public:
  WindowInput(Engine& engine, Controls controls);

  // Window pixels, y down; windowHeight turns them into the input's y-up pixels.
  void handle(const WindowEvent& e, int windowHeight);
  void poll(Input& input) override;
  const Controls& controls() const { return controls_; }

 private:
  void pressWidget(Input& input, const ButtonBinding& b, bool down);
  float axisValue(const AxisBinding& a) const;

  Engine& engine_;
  Controls controls_;
  std::vector<std::pair<WindowEvent, int>> queue_;
  std::set<Key> held_;
  std::array<float, static_cast<size_t>(PadAxis::Count)> pad_{};
  std::map<std::string, float> sentAxes_;
  bool rightHeld_ = false;
  // The screen point a key pressed for a widget, released there with the key.
  std::map<const ButtonBinding*, Vec2> widgetPresses_;
};

}  // namespace sp::render
