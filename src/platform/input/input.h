#pragma once
// Input: virtual axes, mouse deltas, on-screen buttons, aim pads, keys and the pointer, as the
// game reads them during a frame. Everything a source feeds is applied at the next frame start
// (before any hook runs), so a frame sees one consistent state and "this frame" flags hold for
// exactly one frame.
//
// Sources (InputSource) are polled at frame start: the scripted source (tests, automation) is
// always there; windowed runs add keyboard, mouse and gamepad sources. On-screen widgets feed
// the same calls.
//
// Pointer positions are screen pixels with the origin at the bottom-left corner.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class Input;
class ScriptedInput;

enum class Key {
  Escape,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  LeftControl,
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
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Count
};

// Axis names the game reads.
inline constexpr const char* kAxisHorizontal = "Horizontal";
inline constexpr const char* kAxisVertical = "Vertical";
inline constexpr const char* kAxisPlaneHorizontal = "PlaneHorizontal";
inline constexpr const char* kAxisPlaneVertical = "PlaneVertical";
inline constexpr const char* kAxisMouseX = "Mouse X";
inline constexpr const char* kAxisMouseY = "Mouse Y";
inline constexpr const char* kAxisMouseScroll = "Mouse ScrollWheel";

enum class PointerAction { Down, Move, Up };

// One change of a pointer in the order it happened this frame.
struct PointerChange {
  PointerAction action;
  Vec2 position;
  int button = 0;  // 0 primary, 1 second, 2 middle
};

struct AimPadState {
  bool dragging = false;
  bool began = false;  // the drag began this frame
  bool ended = false;  // the drag ended this frame
  Vec2 delta{0.f};     // movement this frame, pixels
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at every frame start; feeds the input through its public feeding calls.
  virtual void poll(Input& input) = 0;
};

class Input : public EngineSystem {
 public:
  static constexpr int kMouseButtons = 3;

  Input();
  ~Input() override;
  // The input of an engine, created on first use.
  static Input& of(Engine& engine) { return engine.getOrAddSystem<Input>(); }

  // ---- Reading (game code) ----
  // A named virtual axis (0 when never set); the mouse names read this frame's delta.
  float axis(std::string_view name) const;
  bool key(Key k) const;
  bool keyDown(Key k) const;  // pressed this frame
  bool keyUp(Key k) const;    // released this frame
  bool anyKeyDown() const;
  bool button(std::string_view name) const;      // held
  bool buttonDown(std::string_view name) const;  // pressed this frame
  bool buttonUp(std::string_view name) const;    // released this frame
  // The primary pointer (touch or first mouse button).
  bool pointerDown() const { return mouseButtonDown(0); }
  bool pointerHeld() const { return mouseButton(0); }
  bool pointerUp() const { return mouseButtonUp(0); }
  Vec2 pointerPosition() const { return pointerPos_; }
  // A finger has touched the screen since launch (the window's touch events; a mouse never
  // sets it), so touch-sized controls are wanted.
  bool touchUsed() const { return touchUsed_; }
  void noteTouch() { touchUsed_ = true; }
  bool mouseButton(int index) const;
  bool mouseButtonDown(int index) const;
  bool mouseButtonUp(int index) const;
  const AimPadState& aimPad(std::string_view name) const;
  // This frame's pointer changes, in order (the widget layer routes them).
  const std::vector<PointerChange>& pointerChanges() const { return pointerChanges_; }

  // Raised at frame start with the pad's name.
  Event<const std::string&> aimDragBegan;
  Event<const std::string&> aimDragEnded;

  // ---- Feeding (sources, on-screen widgets, tests); applied at the next frame start ----
  void setAxis(std::string_view name, float value);
  void resetAxis(std::string_view name);
  // Every named axis back to 0 (touch controls do this when a screen closes).
  void resetAxes();
  void setKey(Key k, bool down);
  void setButton(std::string_view name, bool down);
  void addMouseDelta(float dx, float dy);
  void addScroll(float delta);
  void pointerDownAt(Vec2 position, int button = 0);
  void pointerMoveTo(Vec2 position);
  void pointerUpAt(Vec2 position, int button = 0);
  void beginAimDrag(std::string_view pad);
  void moveAimDrag(std::string_view pad, Vec2 delta);
  void endAimDrag(std::string_view pad);

  // ---- Sources ----
  ScriptedInput& scripted() { return *scripted_; }
  InputSource& addSource(std::unique_ptr<InputSource> source);
  void removeSource(InputSource& source);
  // The first source of that type, if any.
  template <class T>
  T* findSource() const {
    for (const auto& s : sources_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  void onFrameStart() override;

 private:
  struct Op;
  struct Edge {
    bool held = false;
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
  };
  void push(Op op);
  void apply(const Op& op, std::int64_t frame);
  static void press(Edge& e, bool down, std::int64_t frame);
  static bool isDown(const Edge& e, std::int64_t frame) { return e.downFrame == frame; }
  static bool isUp(const Edge& e, std::int64_t frame) { return e.upFrame == frame; }
  std::int64_t frame() const { return frame_; }

  std::unique_ptr<ScriptedInput> scripted_;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::vector<Op> pending_;
  std::int64_t frame_ = 0;

  std::map<std::string, float, std::less<>> axes_;
  std::array<Edge, static_cast<int>(Key::Count)> keys_{};
  std::map<std::string, Edge, std::less<>> buttons_;
  std::array<Edge, kMouseButtons> mouse_{};
  std::map<std::string, AimPadState, std::less<>> aimPads_;
  Vec2 pointerPos_{0.f};
  bool touchUsed_ = false;
  Vec2 mouseDelta_{0.f}, pendingMouseDelta_{0.f};
  float scroll_ = 0.f, pendingScroll_ = 0.f;
  std::vector<PointerChange> pointerChanges_;
};

// Shorthand for the current engine's input.
inline Input& input() {
  return Input::of(engine());
}

}  // namespace sp
