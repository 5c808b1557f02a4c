#pragma once
// Swings the robot's camera back behind it a second after the stick is pushed forward or
// right, unless the aim pad is being dragged.
#include "platform/core/engine.h"

namespace sp {
class ThirdPersonCamera;
}

class LockCamIfMoving : public sp::Component {
  SP_COMPONENT(LockCamIfMoving)
 public:
  sp::Ref<sp::ThirdPersonCamera> thirdPersonCamera{"thirdPersonCamera"};
  float minInput = 0.25f;
  bool dragging() const { return dragging_; }

  void DraggingAimPad() { dragging_ = true; }
  void EndDrag() { dragging_ = false; }
  void LockCam();

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

 private:
  void dragBegan(const std::string&) { DraggingAimPad(); }
  void dragEnded(const std::string&) { EndDrag(); }
  bool dragging_ = false;
};
