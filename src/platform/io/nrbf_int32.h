#pragma once
// Boxed 32-bit integers in the public binary remoting stream format ([MS-NRBF]): exactly the
// 54 bytes a standard serializer writes for one value. The reader takes only that record
// sequence; it is not a general object-graph reader.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sp::nrbf {

inline constexpr std::size_t kInt32StreamSize = 54;

// Appends one complete stream holding `value` (root and object id 1).
void appendInt32Stream(std::vector<std::uint8_t>& out, std::int32_t value);
std::vector<std::uint8_t> int32Stream(std::int32_t value);

// Reads one complete stream at `offset` and moves `offset` past it. Any root id is taken, with
// the object id equal to it; anything else (or too few bytes) gives none and leaves `offset`.
std::optional<std::int32_t> readInt32Stream(std::span<const std::uint8_t> bytes,
                                            std::size_t& offset);

}  // namespace sp::nrbf
