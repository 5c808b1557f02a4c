#pragma once
// Balances are 32-bit; additions are made in 64 bits and held at the limits, since an
// overflow would be undefined. No other bound: a balance may go below zero.
#include <cstdint>
#include <limits>

inline std::int32_t addClamped(std::int32_t a, std::int64_t b) {
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}
