#include "menus/turntables/garage_rotation_script.h"

#include "platform/input/input.h"

void GarageRotationScript::onStart() {
  HandleDragEvent();
}

void GarageRotationScript::HandleDragEvent() {
  if (!eventTrigger) return;
  eventTrigger->addEntry(sp::PointerEventType::Drag,
                         [this](const sp::PointerEvent& e) { OnPointerDrag(e); });
  eventTrigger->addEntry(sp::PointerEventType::EndDrag,
                         [this](const sp::PointerEvent& e) { OnEndDrag(e); });
}

void GarageRotationScript::OnPointerDrag(const sp::PointerEvent&) {
  isDrag = true;
}

void GarageRotationScript::OnEndDrag(const sp::PointerEvent&) {
  isDrag = false;
}

bool GarageRotationScript::handlesPointer(sp::PointerEventType t) const {
  return t == sp::PointerEventType::Drag || t == sp::PointerEventType::EndDrag;
}

void GarageRotationScript::onPointer(const sp::PointerEvent& e) {
  if (e.type == sp::PointerEventType::Drag) OnPointerDrag(e);
  if (e.type == sp::PointerEventType::EndDrag) OnEndDrag(e);
}

void GarageRotationScript::onUpdate() {
  sp::Input& in = sp::input();
  if (in.pointerDown()) screenTapped = true;
  const float dt = sp::time().deltaTime();
  if (screenTapped && isDrag)
    x -= in.axis(axisName) * xSpeed * dt;
  else
    x += rotationSpeed * dt;
  transform().setEulerAngles({0.f, x, 0.f});
}
