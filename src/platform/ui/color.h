#pragma once
// Widgets share the colours of the scene's materials: linear RGBA in 0..1 (sp::Color helpers).
#include "platform/gfx/material.h"

namespace sp {

inline Vec4 withAlpha(const Vec4& c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}

}  // namespace sp
