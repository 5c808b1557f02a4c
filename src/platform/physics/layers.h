#pragma once
// Layers: every object has one (0..31); colliders take their object's layer. Queries take a
// bit mask of layers; the default mask is every layer but the "ignore queries" one.
#include <cstdint>

namespace sp {

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreQueriesLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t kDefaultQueryMask = ~(1u << kIgnoreQueriesLayer);

constexpr std::uint32_t layerBit(int layer) {
  return (layer >= 0 && layer < 32) ? (1u << layer) : 0u;
}

}  // namespace sp
