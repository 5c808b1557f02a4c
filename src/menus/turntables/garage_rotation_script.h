#pragma once
// Turns a displayed model: by itself, or by the player's drag once the screen was touched.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/event_relay.h"
#include "platform/ui/pointer.h"

class GarageRotationScript : public sp::Component, public sp::PointerHandler {
  SP_COMPONENT(GarageRotationScript)
 public:
  std::string axisName = "Horizontal";
  float rotationSpeed = 10.f;
  float xSpeed = 5.f;
  float ySpeed = 5.f;
  float x = 0.f;
  float y = 0.f;
  bool isDrag = false;
  sp::Ref<sp::EventRelay> eventTrigger{"eventTrigger"};
  bool screenTapped = false;

  // Drag and end-of-drag entries on the drag area's relay.
  void HandleDragEvent();
  void OnPointerDrag(const sp::PointerEvent& eventData);
  void OnEndDrag(const sp::PointerEvent& eventData);

  bool handlesPointer(sp::PointerEventType t) const override;
  void onPointer(const sp::PointerEvent& e) override;

  void onStart() override;
  void onUpdate() override;
};
