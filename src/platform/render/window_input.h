#pragma once
// The keyboard, mouse and gamepad of the window as an input source: window events are queued
// as they arrive and fed to the input at the next frame start. Each key or pad button of the
// controls table holds its action's input button and presses the first of its widgets a
// player could tap now (the active form's). Headless runs have one too (automation's keys and
// pad buttons go through it), so a script presses keys as a player does.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/life.h"
#include "platform/input/input.h"
#include "platform/render/controls.h"
#include "platform/render/pad_focus.h"
#include "platform/render/window_event.h"

namespace sp::render {

class WindowInput : public InputSource, public Tracked {
 public:
  WindowInput(Engine& engine, Controls controls);
  // The engine's window input, made on first use with the data folder's controls.json.
  static WindowInput& of(Engine& engine);

  // Window pixels, y down; windowHeight turns them into the input's y-up pixels.
  void handle(const WindowEvent& e, int windowHeight);
  void poll(Input& input) override;
  // A key or pad button held from the next frame start on, or released then; a tap is down
  // for one frame (released at the frame start after).
  void key(Key k, bool down);
  void tapKey(Key k);
  void padButton(PadButton b, bool down);
  void tapPadButton(PadButton b);
  const Controls& controls() const { return controls_; }
  // The button the menu focus is on, while the controller or the keyboard's menu keys are what
  // the player last used and the screen is a menu (see PadFocus); else null.
  SceneObject* padFocused();
  // The button a click at the mouse pointer would press, while the mouse is what the player
  // last used; else null.
  SceneObject* hovered() const;

 private:
  // No widget of the controls table can be tapped now: the controller moves a focus instead.
  bool onMenu() const;
  // A controller button or stick on a menu; true when the menu took it.
  bool menuButton(Input& input, PadButton b, bool down);
  void menuStick(float x, float y);
  // The keyboard on a menu: arrows and Tab move the focus, Return presses it; true when the
  // menu took the key.
  bool menuKey(Key k, bool down);
  void pressWidget(Input& input, const ButtonBinding& b, bool down);
  float axisValue(const AxisBinding& a);
  // The first of the binding's widgets a tap at its centre would reach now.
  SceneObject* reachableWidget(const ButtonBinding& b) const;

  Engine& engine_;
  Controls controls_;
  std::vector<std::pair<WindowEvent, int>> queue_;
  std::vector<std::pair<WindowEvent, int>> later_;  // releases of taps, one frame on
  std::set<Key> held_;
  std::array<float, static_cast<size_t>(PadAxis::Count)> pad_{};
  std::map<std::string, float> sentAxes_;
  std::map<std::string, float> rampedKeys_;  // the keys' share of a ramped axis
  bool rightHeld_ = false;
  // The widget a key pressed, released with the key.
  std::map<const ButtonBinding*, Ref<SceneObject>> widgetPresses_;
  PadFocus focus_{engine_};
  Ref<SceneObject> focusPressed_;  // pressed by South or Return on a menu, released with it
  bool focusInUse_ = false;        // the last input came from a controller or the menu keys
  bool mouseIn_ = false;           // the mouse moved over the window since
  Vec2 pointer_{0.f};              // the mouse, input pixels (y up)
  std::set<PadButton> padHeld_;    // let go of when the controller is unplugged
  void padPress(Input& input, PadButton b, bool down);
  Vec2 menuStick_{0.f};
};

}  // namespace sp::render
