#pragma once
// Base of drawn widgets: a colour and whether the widget takes touches.
#include "platform/core/engine.h"
#include "platform/ui/color.h"

namespace sp {

class Graphic : public Component {
 public:
  Vec4 color = Color::white();
  // Takes touches: the pointer stops at this widget (and goes to its handlers).
  bool raycastTarget = true;

  // Colour alpha × every opacity group above.
  float effectiveAlpha() const;
  bool visible() const { return isActiveAndEnabled(); }
};

}  // namespace sp
