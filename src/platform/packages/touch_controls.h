#pragma once
// On-screen touch controls: the joystick for "Horizontal"/"Vertical", the plane stick for
// "PlaneHorizontal"/"PlaneVertical", the gas button the car reads under touch control, and fire
// buttons with press and release lists. The aim pad is the widget layer's AimPadArea.
// Each is a widget handler: put it on an object with a UiRect and an Image under a canvas.
#include <string>

#include "platform/ui/pointer.h"

namespace sp {

class TouchJoystick : public Component, public PointerHandler {
  SP_COMPONENT(TouchJoystick)
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Pixels from the press point to full deflection.
  float radius = 80.f;
  // Inside this fraction of the radius the stick reads 0.
  float deadZone = 0.08f;

  Vec2 value() const { return value_; }
  bool held() const { return held_; }

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onDisabled() override;

 private:
  void set(Vec2 v);
  Vec2 origin_{0.f};
  Vec2 value_{0.f};
  bool held_ = false;
};

// The flying vehicle's stick.
class PlaneStick : public TouchJoystick {
  SP_COMPONENT(PlaneStick)
 public:
  PlaneStick() {
    horizontalAxis = "PlaneHorizontal";
    verticalAxis = "PlaneVertical";
  }
};

// The gas pedal of touch driving. `pressing` is also set from code (the nitro button holds it).
class GasButton : public Component, public PointerHandler {
  SP_COMPONENT(GasButton)
 public:
  bool pressing = false;

  // Whether any active gas button is held.
  static bool anyPressed();

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onDisabled() override;
};

// A fire button: runs onPress when touched and onRelease when let go, and holds the input
// button of its name (when it has one) in between.
class FireButton : public Component, public PointerHandler {
  SP_COMPONENT(FireButton)
 public:
  std::string buttonName;
  ActionList<> onPress;
  ActionList<> onRelease;
  bool held() const { return held_; }

  bool handlesPointer(PointerEventType t) const override;
  void onPointer(const PointerEvent& e) override;
  void onDisabled() override;

 private:
  void release();
  bool held_ = false;
};

}  // namespace sp
