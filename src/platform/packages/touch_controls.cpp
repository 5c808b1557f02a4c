/*
 * Turns touches on widgets into input axes, buttons and callbacks. Each widget picks its events in
 * handlesPointer() and tracks the touch in onPointer(), and its onDisabled() lets go, so that
 * switching it off during a touch leaves no input stuck.
 */
#include "platform/packages/touch_controls.h"

#include "platform/input/input.h"

namespace sp {

// ---- joystick ----

bool TouchJoystick::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::Down || t == PointerEventType::Up ||
         t == PointerEventType::BeginDrag || t == PointerEventType::Drag ||
         t == PointerEventType::EndDrag;
}

void TouchJoystick::set(Vec2 v) {
  value_ = v;
  Input& in = Input::of(engine());
  in.setAxis(horizontalAxis, v.x);
  in.setAxis(verticalAxis, v.y);
}

void TouchJoystick::onPointer(const PointerEvent& e) {
  switch (e.type) {
    case PointerEventType::Down:
      held_ = true;
      origin_ = e.position;
      set(Vec2(0.f));
      break;
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag: {
      // A drag can arrive with no press on record, as when the stick was disabled and enabled
      // under the finger; it then measures from where the touch began.
      if (!held_) {
        held_ = true;
        origin_ = e.pressPosition;
      }
      // With a radius of 80, 40 pixels give 0.5, and 120 give 1.5, which is cut back to length 1
      // below.
      Vec2 off = (e.position - origin_) / std::max(radius, 1.f);
      float len = glm::length(off);
      if (len > 1.f) off /= len;
      set(len < deadZone ? Vec2(0.f) : off);
      break;
    }
    case PointerEventType::Up:
    case PointerEventType::EndDrag:
      if (held_) {
        held_ = false;
        set(Vec2(0.f));
      }
      break;
    default:
      break;
  }
}

void TouchJoystick::onDisabled() {
  // An idle stick writes nothing, so disabling it does not zero axes that something else may be
  // driving.
  if (!held_ && value_ == Vec2(0.f)) return;
  held_ = false;
  set(Vec2(0.f));
}

// ---- gas ----

bool GasButton::anyPressed() {
  for (GasButton* g : sp::engine().findObjectsOfType<GasButton>())
    if (g->pressing && g->enabled()) return true;
  return false;
}

bool GasButton::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::Down || t == PointerEventType::Up;
}

void GasButton::onPointer(const PointerEvent& e) {
  pressing = e.type == PointerEventType::Down;
}

void GasButton::onDisabled() {
  pressing = false;
}

// ---- fire ----

bool FireButton::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::Down || t == PointerEventType::Up;
}

void FireButton::onPointer(const PointerEvent& e) {
  if (e.type == PointerEventType::Down) {
    // A second press while held is ignored, which keeps onPress and onRelease in pairs.
    if (held_) return;
    held_ = true;
    if (!buttonName.empty()) Input::of(engine()).setButton(buttonName, true);
    onPress.invoke();
  } else if (e.type == PointerEventType::Up) {
    release();
  }
}

void FireButton::release() {
  if (!held_) return;
  // Cleared before the callbacks, so one that disables this button finds nothing left to release.
  held_ = false;
  if (!buttonName.empty()) Input::of(engine()).setButton(buttonName, false);
  onRelease.invoke();
}

void FireButton::onDisabled() {
  release();
}

}  // namespace sp
