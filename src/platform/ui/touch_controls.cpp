/*
 * Turns touches into input state: a named button held or released, or a begin, move, end sequence
 * for a named aim pad. Each control remembers whether it is engaged, so disabling it in mid-touch
 * still ends what it began.
 */
#include "platform/ui/touch_controls.h"

#include "platform/input/input.h"

namespace sp {

bool OnScreenButton::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::Down || t == PointerEventType::Up;
}

void OnScreenButton::onPointer(const PointerEvent& e) {
  bool down = e.type == PointerEventType::Down;
  // Repeated events of one kind are dropped; the input hears only changes.
  if (down == held_) return;
  held_ = down;
  Input::of(engine()).setButton(buttonName, down);
}

void OnScreenButton::onDisabled() {
  if (!held_) return;
  held_ = false;
  Input::of(engine()).setButton(buttonName, false);
}

bool AimPadArea::handlesPointer(PointerEventType t) const {
  return t == PointerEventType::BeginDrag || t == PointerEventType::Drag ||
         t == PointerEventType::EndDrag;
}

void AimPadArea::onPointer(const PointerEvent& e) {
  Input& in = Input::of(engine());
  switch (e.type) {
    case PointerEventType::BeginDrag:
      dragging_ = true;
      in.beginAimDrag(padName);
      break;
    case PointerEventType::Drag:
      in.moveAimDrag(padName, e.delta);
      break;
    case PointerEventType::EndDrag:
      dragging_ = false;
      in.endAimDrag(padName);
      break;
    default:
      break;
  }
}

void AimPadArea::onDisabled() {
  // Without a drag in progress there is nothing to end.
  if (!dragging_) return;
  dragging_ = false;
  Input::of(engine()).endAimDrag(padName);
}

}  // namespace sp
