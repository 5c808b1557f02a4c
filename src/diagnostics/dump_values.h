#pragma once
// Small conversions the dump sections share.
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/math/math.h"

namespace diagnostics {

// A position to the centimetre, so that dumps compare across runs and builds.
inline nlohmann::json vec(const sp::Vec3& v) {
  return {std::round(v.x * 100.f) / 100.f, std::round(v.y * 100.f) / 100.f,
          std::round(v.z * 100.f) / 100.f};
}

}  // namespace diagnostics
