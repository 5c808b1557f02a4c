#include "platform/render/window_input.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/state_dump.h"
#include "platform/ui/ui.h"

namespace sp::render {

namespace {

// Letters and digits are mapped by their offset in the range, so both enums must keep A to Z and
// the ten digits contiguous and in order. Key::C is two past Key::A and becomes two past
// sp::Key::A. Returns false, leaving out unset, for keys with no mapping here, such as the Alt and
// function keys.
bool toInputKey(Key k, sp::Key& out) {
  int i = static_cast<int>(k);
  if (k >= Key::A && k <= Key::Z) {
    out = static_cast<sp::Key>(static_cast<int>(sp::Key::A) + i - static_cast<int>(Key::A));
    return true;
  }
  if (k >= Key::Num0 && k <= Key::Num9) {
    out = static_cast<sp::Key>(static_cast<int>(sp::Key::Alpha0) + i - static_cast<int>(Key::Num0));
    return true;
  }
  switch (k) {
    case Key::Escape:
      out = sp::Key::Escape;
      return true;
    case Key::Up:
      out = sp::Key::UpArrow;
      return true;
    case Key::Down:
      out = sp::Key::DownArrow;
      return true;
    case Key::Left:
      out = sp::Key::LeftArrow;
      return true;
    case Key::Right:
      out = sp::Key::RightArrow;
      return true;
    case Key::Space:
      out = sp::Key::Space;
      return true;
    case Key::Enter:
      out = sp::Key::Return;
      return true;
    case Key::Tab:
      out = sp::Key::Tab;
      return true;
    case Key::Backspace:
      out = sp::Key::Backspace;
      return true;
    // Left and right modifiers fold into the one left-hand input key.
    case Key::LeftShift:
    case Key::RightShift:
      out = sp::Key::LeftShift;
      return true;
    case Key::LeftCtrl:
    case Key::RightCtrl:
      out = sp::Key::LeftControl;
      return true;
    default:
      return false;
  }
}

// The input's pointer numbering differs from the enum's order: left is 0, right is 1, middle is 2.
int mouseIndex(MouseButton b) {
  return b == MouseButton::Left ? 0 : (b == MouseButton::Right ? 1 : 2);
}

template <class T>
bool contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

WindowInput::WindowInput(Engine& engine, Controls controls)
    : engine_(engine), controls_(std::move(controls)) {
  engine.stateDump().addSection(
      "menuFocus",
      [this] {
        auto name = [](SceneObject* o) { return o ? nlohmann::json(o->path()) : nlohmann::json(); };
        return nlohmann::json{{"focus", name(padFocused())}, {"hover", name(hovered())}};
      },
      this);
}

WindowInput& WindowInput::of(Engine& engine) {
  Input& input = Input::of(engine);
  if (auto* w = input.findSource<WindowInput>()) return *w;
  auto source =
      std::make_unique<WindowInput>(engine, loadControls(engine.paths().dataFile("controls.json")));
  return static_cast<WindowInput&>(input.addSource(std::move(source)));
}

void WindowInput::handle(const WindowEvent& e, int windowHeight) {
  queue_.emplace_back(e, windowHeight);
}

namespace {
WindowEvent keyEvent(Key k, bool down) {
  WindowEvent e;
  e.type = down ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
  e.key = k;
  return e;
}
WindowEvent padEvent(PadButton b, bool down) {
  WindowEvent e;
  e.type = down ? WindowEvent::Type::PadButtonDown : WindowEvent::Type::PadButtonUp;
  e.padButton = b;
  return e;
}
}  // namespace

void WindowInput::key(Key k, bool down) {
  queue_.emplace_back(keyEvent(k, down), 0);
}
void WindowInput::tapKey(Key k) {
  key(k, true);
  later_.emplace_back(keyEvent(k, false), 0);
}
void WindowInput::padButton(PadButton b, bool down) {
  queue_.emplace_back(padEvent(b, down), 0);
}
void WindowInput::tapPadButton(PadButton b) {
  padButton(b, true);
  later_.emplace_back(padEvent(b, false), 0);
}

void WindowInput::pressWidget(Input&, const ButtonBinding& b, bool down) {
  UiSystem& ui = UiSystem::of(engine_);
  if (!down) {
    auto it = widgetPresses_.find(&b);
    if (it == widgetPresses_.end()) return;
    Ref<SceneObject> pressed = it->second;
    widgetPresses_.erase(it);
    if (SceneObject* o = pressed.get()) ui.keyPress(*o, false);
    return;
  }
  if (b.widgets.empty() || widgetPresses_.count(&b)) return;
  if (SceneObject* o = reachableWidget(b)) {
    widgetPresses_[&b] = Ref<SceneObject>(o);
    ui.keyPress(*o, true);
  }
}

SceneObject* WindowInput::reachableWidget(const ButtonBinding& b) const {
  UiSystem& ui = UiSystem::of(engine_);
  for (const std::string& name : b.widgets) {
    for (UiRect* r : engine_.findObjectsOfType<UiRect>()) {
      if (r->object().name() != name) continue;
      // Only a widget the player could tap: the hit test at its centre lands on it or inside it.
      SceneObject* hit = ui.hitTest(r->canvasRect().center());
      for (SceneObject* o = hit; o; o = o->parent())
        if (o == &r->object()) return o;
    }
  }
  return nullptr;
}

bool WindowInput::onMenu() const {
  if (focus_.dialog()) return true;
  for (const ButtonBinding& b : controls_.buttons)
    if (!b.widgets.empty() && reachableWidget(b)) return false;
  return true;
}

SceneObject* WindowInput::padFocused() {
  if (!focusInUse_ || !onMenu()) return nullptr;
  return focus_.focused();
}

SceneObject* WindowInput::hovered() const {
  if (focusInUse_ || !mouseIn_) return nullptr;
  for (SceneObject* o = UiSystem::of(engine_).hitTest(pointer_); o; o = o->parent())
    if (auto* b = o->getComponent<Button>())
      return b->isActiveAndEnabled() && b->isInteractable() ? o : nullptr;
  return nullptr;
}

bool WindowInput::menuKey(Key k, bool down) {
  if (k == Key::Enter && !down && focusPressed_) {
    SceneObject* o = focusPressed_.get();
    focusPressed_ = Ref<SceneObject>();
    if (o) UiSystem::of(engine_).keyPress(*o, false);
    return true;
  }
  // Releases go their usual way: a key held in play and let go on the pause screen lets go. A
  // screen with no button to focus leaves its keys to the game.
  if (!down || !onMenu()) return false;
  if (k != Key::Tab && k != Key::Enter && (k < Key::Up || k > Key::Right)) return false;
  if (!focus_.focused()) return false;
  switch (k) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
      // The first press shows the focus where it stands; the next ones move it.
      if (focusInUse_)
        focus_.move(k == Key::Up     ? Vec2(0.f, 1.f)
                    : k == Key::Down ? Vec2(0.f, -1.f)
                    : k == Key::Left ? Vec2(-1.f, 0.f)
                                     : Vec2(1.f, 0.f));
      break;
    case Key::Tab:
      if (focusInUse_) focus_.step(!held_.count(Key::LeftShift) && !held_.count(Key::RightShift));
      break;
    case Key::Enter:
      // On a full screen the focus may stand on any button; a Return before it is shown only
      // shows it, so that the first key never presses a button the player cannot see. A pop-up
      // over the game (the objective's OK) is pressed at once.
      if (!focusInUse_ && !focus_.dialog()) break;
      if (SceneObject* o = focus_.focused()) {
        focusPressed_ = Ref<SceneObject>(o);
        focus_.remember(o);
        UiSystem::of(engine_).keyPress(*o, true);
      }
      break;
    default:
      return false;
  }
  focusInUse_ = true;
  return true;
}

bool WindowInput::menuButton(Input& input, PadButton b, bool down) {
  if (b == PadButton::South && !down && focusPressed_) {
    SceneObject* o = focusPressed_.get();
    focusPressed_ = Ref<SceneObject>();
    if (o) UiSystem::of(engine_).keyPress(*o, false);
    return true;
  }
  if (!onMenu()) return false;
  switch (b) {
    case PadButton::DpadUp:
    case PadButton::DpadDown:
    case PadButton::DpadLeft:
    case PadButton::DpadRight:
      if (down)
        focus_.move(b == PadButton::DpadUp     ? Vec2(0.f, 1.f)
                    : b == PadButton::DpadDown ? Vec2(0.f, -1.f)
                    : b == PadButton::DpadLeft ? Vec2(-1.f, 0.f)
                                               : Vec2(1.f, 0.f));
      return true;
    case PadButton::South:
      if (down)
        if (SceneObject* o = focus_.focused()) {
          focusPressed_ = Ref<SceneObject>(o);
          focus_.remember(o);
          UiSystem::of(engine_).keyPress(*o, true);
        }
      return true;
    case PadButton::East:
      input.setKey(sp::Key::Escape, down);  // back, as Escape is on every screen
      return true;
    default:
      return false;
  }
}

void WindowInput::menuStick(float x, float y) {
  // One step each time the stick is pushed past the threshold, as a d-pad press.
  constexpr float kPush = 0.6f, kRelease = 0.3f;
  Vec2 was = menuStick_;
  if (std::abs(x) < kRelease) menuStick_.x = 0.f;
  if (std::abs(y) < kRelease) menuStick_.y = 0.f;
  if (std::abs(x) > kPush && was.x == 0.f) menuStick_.x = x > 0 ? 1.f : -1.f;
  if (std::abs(y) > kPush && was.y == 0.f) menuStick_.y = y > 0 ? 1.f : -1.f;
  Vec2 push{menuStick_.x != was.x ? menuStick_.x : 0.f, menuStick_.y != was.y ? menuStick_.y : 0.f};
  if (push == Vec2(0.f) || !onMenu()) return;
  focusInUse_ = true;
  focus_.move(Vec2(push.x, -push.y));  // the stick's y grows downward
}

void WindowInput::padPress(Input& input, PadButton button, bool down) {
  if (down)
    padHeld_.insert(button);
  else
    padHeld_.erase(button);
  if (menuButton(input, button, down)) return;
  for (const ButtonBinding& b : controls_.buttons)
    if (contains(b.pad, button)) {
      input.setButton(b.action, down);
      pressWidget(input, b, down);
      sp::Key k;
      if (b.padKey != Key::Unknown && toInputKey(b.padKey, k)) input.setKey(k, down);
    }
}

float WindowInput::axisValue(const AxisBinding& a) {
  float v = 0.f;
  for (Key k : a.positive)
    if (held_.count(k)) {
      v += 1.f;
      break;
    }
  for (Key k : a.negative)
    if (held_.count(k)) {
      v -= 1.f;
      break;
    }
  if (a.rampSeconds > 0.f) {
    float& keys = rampedKeys_[a.name];
    const float step = engine_.time().unscaledDeltaTime() / a.rampSeconds;
    keys = v > keys ? std::min(v, keys + step) : std::max(v, keys - step);
    v = keys;
  }
  if (a.hasPad) {
    float p = pad_[static_cast<size_t>(a.pad)];
    if (a.padInverted) p = -p;
    if (std::abs(p) > controls_.padDeadZone) v += p;
  }
  return math::clamp(v, -1.f, 1.f);
}

void WindowInput::poll(Input& input) {
  using T = WindowEvent::Type;
  for (const auto& [e, h] : queue_) {
    Vec2 at{static_cast<float>(e.x), static_cast<float>(h - e.y)};
    switch (e.type) {
      case T::KeyDown:
      case T::KeyUp: {
        bool down = e.type == T::KeyDown;
        if (down && e.repeat && e.key != Key::Tab && (e.key < Key::Up || e.key > Key::Right)) break;
        if (menuKey(e.key, down)) break;
        if (down && e.repeat) break;
        if (down)
          held_.insert(e.key);
        else
          held_.erase(e.key);
        sp::Key k;
        if (toInputKey(e.key, k)) input.setKey(k, down);
        for (const ButtonBinding& b : controls_.buttons)
          if (contains(b.keys, e.key)) {
            input.setButton(b.action, down);
            pressWidget(input, b, down);
          }
        break;
      }
      case T::MouseMove:
        focusInUse_ = false;
        mouseIn_ = true;
        pointer_ = at;
        input.pointerMoveTo(at);
        if (rightHeld_)
          input.addMouseDelta(e.dx * controls_.mouseSensitivity,
                              -e.dy * controls_.mouseSensitivity);
        break;
      case T::MouseDown:
      case T::MouseUp:
        focusInUse_ = false;
        mouseIn_ = true;
        pointer_ = at;
        if (e.touch) input.noteTouch();
        if (e.button == MouseButton::Right) rightHeld_ = e.type == T::MouseDown;
        if (e.type == T::MouseDown)
          input.pointerDownAt(at, mouseIndex(e.button));
        else
          input.pointerUpAt(at, mouseIndex(e.button));
        break;
      case T::Wheel:
        input.addScroll(e.wheel * controls_.scrollPerNotch);
        break;
      case T::PadButtonDown:
      case T::PadButtonUp:
        focusInUse_ = true;
        padPress(input, e.padButton, e.type == T::PadButtonDown);
        break;
      case T::PadAxisMoved:
        pad_[static_cast<size_t>(e.padAxis)] = e.value;
        if (e.padAxis == PadAxis::LeftX || e.padAxis == PadAxis::LeftY)
          menuStick(pad_[static_cast<size_t>(PadAxis::LeftX)],
                    pad_[static_cast<size_t>(PadAxis::LeftY)]);
        break;
      case T::PadRemoved:
        // An unplugged controller sends no releases: what it held lets go now.
        for (PadButton b : std::set<PadButton>(padHeld_)) padPress(input, b, false);
        pad_.fill(0.f);
        break;
      case T::FocusLost:
        // Keys released while another window has the focus never arrive.
        for (Key k : std::set<Key>(held_)) {
          sp::Key ik;
          if (toInputKey(k, ik)) input.setKey(ik, false);
          for (const ButtonBinding& b : controls_.buttons)
            if (contains(b.keys, k)) {
              input.setButton(b.action, false);
              pressWidget(input, b, false);
            }
        }
        held_.clear();
        rightHeld_ = false;
        break;
      default:
        break;
    }
  }
  queue_.clear();
  queue_.swap(later_);
  // The right stick looks around like a right-button drag.
  float rx = pad_[static_cast<size_t>(PadAxis::RightX)],
        ry = pad_[static_cast<size_t>(PadAxis::RightY)];
  if (std::abs(rx) > controls_.padDeadZone || std::abs(ry) > controls_.padDeadZone)
    input.addMouseDelta(rx * controls_.padLookSpeed * controls_.mouseSensitivity,
                        -ry * controls_.padLookSpeed * controls_.mouseSensitivity);
  // Axes are written only when they change, so on-screen sticks and scripts keep theirs.
  for (const AxisBinding& a : controls_.axes) {
    float v = axisValue(a);
    auto it = sentAxes_.find(a.name);
    float last = it == sentAxes_.end() ? 0.f : it->second;
    if (v != last) {
      input.setAxis(a.name, v);
      sentAxes_[a.name] = v;
    }
  }
}

}  // namespace sp::render
