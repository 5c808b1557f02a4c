#pragma once
// A light as data: kind, intensity, colour, range; the component's enabled switch turns it
// on and off.
#include "platform/core/component.h"
#include "platform/gfx/material.h"

namespace sp {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  SP_COMPONENT(Light)
 public:
  Light() = default;
  explicit Light(LightType t, const Vec4& c = Color::white(), float i = 1.f, float r = 10.f)
      : type(t), color(c), intensity(i), range(r) {}

  LightType type = LightType::Point;
  Vec4 color = Color::white();
  float intensity = 1.f;
  float range = 10.f;
  float spotAngle = 30.f;  // degrees, full cone
  // Lit: active object, enabled component and some intensity.
  bool isLit() const { return isActiveAndEnabled() && intensity > 0.f; }
};

}  // namespace sp
