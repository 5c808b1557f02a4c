#pragma once
// Checked conversions of JSON numbers. nlohmann's get<int>() and get<float>() cast without a
// check, so 4294967297 reads as 1 and 1e300 is undefined behaviour; these refuse what does not
// fit instead, and the caller logs it and keeps its default.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace sp::json {

// An integer of T's range. Integers must fit; a real must be finite and, truncated toward
// zero, fit (settings and designer files write 3.0 for 3).
// J is nlohmann::json or nlohmann::ordered_json.
template <class T, class J>
std::optional<T> toInteger(const J& v) {
  static_assert(std::numeric_limits<T>::is_integer);
  if (v.is_number_unsigned()) {
    auto u = v.template get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.template get<std::int64_t>();
    if constexpr (std::numeric_limits<T>::is_signed) {
      if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
          i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    } else {
      if (i < 0 ||
          static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    }
    return static_cast<T>(i);
  }
  if (v.is_number_float()) {
    double d = std::trunc(v.template get<double>());
    // max() + 1 is a power of two, so exact as a double even where max() itself is not.
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double end = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (!std::isfinite(d) || d < lo || d >= end) return std::nullopt;
    return static_cast<T>(d);
  }
  return std::nullopt;
}

// A finite number that fits a float.
template <class J>
std::optional<float> toFloat(const J& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(d);
}

// A finite number.
template <class J>
std::optional<double> toDouble(const J& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.template get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace sp::json
