/*
 * Copies materials and computes their flat colour; a clone has its own values but still points to
 * the same textures.
 */
#include "platform/gfx/material.h"

namespace sp {

std::shared_ptr<Material> Material::clone() const {
  auto m = std::make_shared<Material>(*this);
  return m;
}

Vec4 Material::shownColor() const {
  Vec4 c = color;
  // Each channel is capped at 1, so 0.8 plus 0.5 shows as 1; alpha stays that of the base colour.
  if (emissionEnabled) {
    c.r = std::min(1.f, c.r + emissionColor.r);
    c.g = std::min(1.f, c.g + emissionColor.g);
    c.b = std::min(1.f, c.b + emissionColor.b);
  }
  return c;
}

}  // namespace sp
