/*
 * Combines a widget's own alpha with its groups' on every call.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/opacity_group.h"

namespace sp {

float Graphic::effectiveAlpha() const {
  return color.a * OpacityGroup::alphaAt(object());
}

}  // namespace sp
