#pragma once
// On-screen controls that feed the input: a button held while touched, and an aim pad whose
// drags become aim-pad movement.
#include <string>

#include "platform/ui/pointer.h"

namespace sp {

class OnScreenButton : public Component, public PointerHandler {
  SP_COMPONENT(OnScreenButton)
 public:
  std::string buttonName;

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onDisabled() override;

 private:
  bool held_ = false;
};

class AimPadArea : public Component, public PointerHandler {
  SP_COMPONENT(AimPadArea)
 public:
  std::string padName = "AimPad";

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onDisabled() override;

 private:
  bool dragging_ = false;
};

}  // namespace sp
