/*
 * Queues every feeding call as an operation and applies the queue in onFrameStart, which stamps
 * presses and releases with the frame number. Reading calls compare those stamps with the current
 * frame, so "this frame" flags expire without being cleared. Pointer changes and the aim pads'
 * per-frame fields have no stamp and are reset before the queue runs. The scripted source is
 * polled first, then the added ones, and what they feed still counts in the same frame.
 */
#include "platform/input/input.h"

#include <functional>

#include "platform/input/scripted_input.h"

namespace sp {

struct Input::Op {
  std::function<void(std::int64_t frame)> fn;
};

Input::Input() : scripted_(std::make_unique<ScriptedInput>()) {}
// Defined here because destroying the unique_ptr needs the full ScriptedInput, which the header
// only declares.
Input::~Input() = default;

// The three mouse names are answered before the map is searched, so a value given to setAxis under
// one of them is never read back here.
float Input::axis(std::string_view name) const {
  if (name == kAxisMouseX) return mouseDelta_.x;
  if (name == kAxisMouseY) return mouseDelta_.y;
  if (name == kAxisMouseScroll) return scroll_;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.f : it->second;
}

bool Input::key(Key k) const {
  return k < Key::Count && keys_[static_cast<int>(k)].held;
}
bool Input::keyDown(Key k) const {
  return k < Key::Count && isDown(keys_[static_cast<int>(k)], frame_);
}
bool Input::keyUp(Key k) const {
  return k < Key::Count && isUp(keys_[static_cast<int>(k)], frame_);
}
bool Input::anyKeyDown() const {
  for (const Edge& e : keys_)
    if (isDown(e, frame_)) return true;
  return false;
}

bool Input::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}
bool Input::buttonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && isDown(it->second, frame_);
}
bool Input::buttonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && isUp(it->second, frame_);
}

bool Input::mouseButton(int i) const {
  return i >= 0 && i < kMouseButtons && mouse_[i].held;
}
bool Input::mouseButtonDown(int i) const {
  return i >= 0 && i < kMouseButtons && isDown(mouse_[i], frame_);
}
bool Input::mouseButtonUp(int i) const {
  return i >= 0 && i < kMouseButtons && isUp(mouse_[i], frame_);
}

// An unknown pad yields a shared idle state, so the returned reference stays valid and reading
// adds no entry.
const AimPadState& Input::aimPad(std::string_view name) const {
  static const AimPadState kNone{};
  auto it = aimPads_.find(name);
  return it == aimPads_.end() ? kNone : it->second;
}

void Input::push(Op op) {
  pending_.push_back(std::move(op));
}

// Repeating the current state changes nothing, so key repeat does not count as a new press. Down
// and up applied in frame 12 leave held false with both stamps at 12: keyDown and keyUp are then
// both true for that frame.
void Input::press(Edge& e, bool down, std::int64_t frame) {
  if (down == e.held) return;
  e.held = down;
  (down ? e.downFrame : e.upFrame) = frame;
}

void Input::setAxis(std::string_view name, float value) {
  // The name is copied because the caller's view may be gone by the time the operation runs.
  push({[this, n = std::string(name), value](std::int64_t) { axes_[n] = value; }});
}
void Input::resetAxis(std::string_view name) {
  push({[this, n = std::string(name)](std::int64_t) {
    if (auto it = axes_.find(n); it != axes_.end()) it->second = 0.f;
  }});
}
void Input::resetAxes() {
  push({[this](std::int64_t) {
    for (auto& [name, v] : axes_) v = 0.f;
  }});
}
void Input::setKey(Key k, bool down) {
  if (k >= Key::Count) return;
  push({[this, k, down](std::int64_t f) { press(keys_[static_cast<int>(k)], down, f); }});
}
void Input::setButton(std::string_view name, bool down) {
  push({[this, n = std::string(name), down](std::int64_t f) { press(buttons_[n], down, f); }});
}
void Input::addMouseDelta(float dx, float dy) {
  push({[this, dx, dy](std::int64_t) { pendingMouseDelta_ += Vec2(dx, dy); }});
}
void Input::addScroll(float d) {
  push({[this, d](std::int64_t) { pendingScroll_ += d; }});
}
void Input::pointerDownAt(Vec2 p, int button) {
  if (button < 0 || button >= kMouseButtons) return;
  push({[this, p, button](std::int64_t f) {
    pointerPos_ = p;
    // A second press without a release in between still counts as one change.
    if (mouse_[button].held) return;
    press(mouse_[button], true, f);
    pointerChanges_.push_back({PointerAction::Down, p, button});
  }});
}
void Input::pointerMoveTo(Vec2 p) {
  push({[this, p](std::int64_t) {
    // A move to the same place is dropped, so sources may report the position every frame without
    // filling the change list.
    if (p == pointerPos_) return;
    pointerPos_ = p;
    pointerChanges_.push_back({PointerAction::Move, p, 0});
  }});
}
void Input::pointerUpAt(Vec2 p, int button) {
  if (button < 0 || button >= kMouseButtons) return;
  push({[this, p, button](std::int64_t f) {
    pointerPos_ = p;
    // A release without a press updates the position but reports no change, which keeps Down and
    // Up paired for each button.
    if (!mouse_[button].held) return;
    press(mouse_[button], false, f);
    pointerChanges_.push_back({PointerAction::Up, p, button});
  }});
}
void Input::beginAimDrag(std::string_view pad) {
  push({[this, n = std::string(pad)](std::int64_t) {
    AimPadState& s = aimPads_[n];
    if (s.dragging) return;
    s.dragging = true;
    s.began = true;
    // Raised while the queue is being applied, after the pad's flags are set; operations queued
    // later in the same batch have not run yet.
    aimDragBegan.raise(n);
  }});
}
void Input::moveAimDrag(std::string_view pad, Vec2 delta) {
  push({[this, n = std::string(pad), delta](std::int64_t) {
    AimPadState& s = aimPads_[n];
    // Movement counts only during a drag, and several moves in one frame add up.
    if (s.dragging) s.delta += delta;
  }});
}
void Input::endAimDrag(std::string_view pad) {
  push({[this, n = std::string(pad)](std::int64_t) {
    AimPadState& s = aimPads_[n];
    if (!s.dragging) return;
    s.dragging = false;
    s.ended = true;
    aimDragEnded.raise(n);
  }});
}

InputSource& Input::addSource(std::unique_ptr<InputSource> source) {
  sources_.push_back(std::move(source));
  return *sources_.back();
}

// Destroys the source, so the caller's reference is dead afterwards. Not to be called from a
// source's poll, since onFrameStart is then walking this list.
void Input::removeSource(InputSource& source) {
  std::erase_if(sources_, [&](const auto& s) { return s.get() == &source; });
}

void Input::onFrameStart() {
  Engine* e = Engine::current();
  // Without a current engine the input counts its own frames, so the stamps still move on.
  frame_ = e ? e->time().frameCount() : frame_ + 1;
  pointerChanges_.clear();
  for (auto& [name, pad] : aimPads_) {
    pad.began = pad.ended = false;
    pad.delta = Vec2(0.f);
  }
  scripted_->poll(*this);
  for (auto& s : sources_) s->poll(*this);
  // Ops may queue more ops (an aim-pad listener feeding an axis): those wait a frame.
  std::vector<Op> ops;
  // Taken out before running: an operation that queues another would otherwise grow the vector
  // being walked.
  ops.swap(pending_);
  for (const Op& op : ops) op.fn(frame_);
  // Movement is published after the operations have added to it, then the sum restarts, so a frame
  // without movement reads 0.
  mouseDelta_ = pendingMouseDelta_;
  pendingMouseDelta_ = Vec2(0.f);
  scroll_ = pendingScroll_;
  pendingScroll_ = 0.f;
}

}  // namespace sp
