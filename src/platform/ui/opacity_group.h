#pragma once
// Group opacity: fades a widget and everything under it, and can make the group ignore touches.
#include "platform/core/engine.h"

namespace sp {

class OpacityGroup : public Component {
  SP_COMPONENT(OpacityGroup)
 public:
  float alpha() const { return alpha_; }
  // Kept within 0..1.
  void setAlpha(float a);
  // Buttons, sliders and scroll views under a non-interactable group do not respond.
  bool interactable = true;
  // False lets touches pass through the whole group.
  bool blocksTouches = true;

  // Product of the alphas of every enabled group on the object and above it.
  static float alphaAt(const SceneObject& obj);
  static bool interactableAt(const SceneObject& obj);
  static bool blocksTouchesAt(const SceneObject& obj);

 private:
  float alpha_ = 1.f;
};

}  // namespace sp
