#pragma once
// Stable 32-bit hash of a name (FNV-1a). The animation module uses it for parameter and state
// names, so a hash taken in one run matches the next.
#include <cstdint>
#include <string_view>

namespace sp {

constexpr std::int32_t nameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace sp
