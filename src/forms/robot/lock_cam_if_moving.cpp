#include "forms/robot/lock_cam_if_moving.h"

#include "platform/input/input.h"
#include "platform/packages/character.h"

void LockCamIfMoving::onEnabled() {
  sp::Input& in = sp::Input::of(engine());
  in.aimDragBegan.add(this, &LockCamIfMoving::dragBegan);
  in.aimDragEnded.add(this, &LockCamIfMoving::dragEnded);
}

void LockCamIfMoving::onDisabled() {
  sp::Input& in = sp::Input::of(engine());
  in.aimDragBegan.remove(this, &LockCamIfMoving::dragBegan);
  in.aimDragEnded.remove(this, &LockCamIfMoving::dragEnded);
}

void LockCamIfMoving::onUpdate() {
  sp::Input& in = sp::Input::of(engine());
  bool moving = in.axis("Horizontal") > minInput || in.axis("Vertical") > minInput;
  if (moving && !dragging_) callLater("LockCam", 1.f, &LockCamIfMoving::LockCam);
}

void LockCamIfMoving::LockCam() {
  if (!dragging_) thirdPersonCamera->lockCamera = true;
}
