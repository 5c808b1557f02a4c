/*
 * Writes and reads one boxed integer as a fixed sequence of records: stream header, class
 * description, value, end mark. Both directions use the same constants, so a changed constant
 * changes what is written and what is accepted together. The reader walks a Cursor over the
 * caller's bytes, and its checks stop at the first mismatch. The caller's offset moves only after
 * the end mark has matched.
 */
#include "platform/io/nrbf_int32.h"

#include <cstring>
#include <string_view>

namespace sp::nrbf {

namespace {

constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kPrimitiveInt32 = 8;
constexpr std::string_view kClassName = "System.Int32";
constexpr std::string_view kMemberName = "m_value";

void putInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
  // Shifting the unsigned form gives the two's complement bytes, lowest first: 258 becomes 02 01
  // 00 00 and -1 becomes FF FF FF FF.
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Names shorter than 128 bytes have a one-byte length prefix.
void putName(std::vector<std::uint8_t>& out, std::string_view s) {
  out.push_back(static_cast<std::uint8_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Reads may leave pos part way through a field when they fail, so a cursor is dropped after its
// first failure.
struct Cursor {
  std::span<const std::uint8_t> bytes;
  std::size_t pos;

  bool byte(std::uint8_t& b) {
    if (pos >= bytes.size()) return false;
    b = bytes[pos++];
    return true;
  }
  bool expectByte(std::uint8_t want) {
    std::uint8_t b;
    return byte(b) && b == want;
  }
  bool int32(std::int32_t& v) {
    // With pos past the end the unsigned subtraction wraps to a huge number; the second test
    // catches that case.
    if (bytes.size() - pos < 4 || pos > bytes.size()) return false;
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes[pos + i]) << (8 * i);
    pos += 4;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool expectInt32(std::int32_t want) {
    std::int32_t v;
    return int32(v) && v == want;
  }
  bool expectName(std::string_view want) {
    // The length must match before the bytes are compared, so a longer name with the same
    // beginning is refused.
    if (!expectByte(static_cast<std::uint8_t>(want.size()))) return false;
    if (bytes.size() - pos < want.size()) return false;
    if (std::memcmp(bytes.data() + pos, want.data(), want.size()) != 0) return false;
    pos += want.size();
    return true;
  }
};

}  // namespace

void appendInt32Stream(std::vector<std::uint8_t>& out, std::int32_t value) {
  out.push_back(kSerializedStreamHeader);
  putInt32(out, 1);   // root id
  putInt32(out, -1);  // header id
  putInt32(out, 1);   // major version
  putInt32(out, 0);   // minor version
  out.push_back(kSystemClassWithMembersAndTypes);
  putInt32(out, 1);  // object id
  putName(out, kClassName);
  putInt32(out, 1);  // member count
  putName(out, kMemberName);
  out.push_back(kBinaryTypePrimitive);
  out.push_back(kPrimitiveInt32);
  putInt32(out, value);
  out.push_back(kMessageEnd);
}

std::vector<std::uint8_t> int32Stream(std::int32_t value) {
  std::vector<std::uint8_t> out;
  out.reserve(kInt32StreamSize);
  appendInt32Stream(out, value);
  return out;
}

std::optional<std::int32_t> readInt32Stream(std::span<const std::uint8_t> bytes,
                                            std::size_t& offset) {
  // Keeps pos within the span, which the cursor's remaining-size subtractions rely on.
  if (offset > bytes.size()) return std::nullopt;
  Cursor c{bytes, offset};
  std::int32_t rootId, objectId, value;
  if (!c.expectByte(kSerializedStreamHeader) || !c.int32(rootId) || !c.expectInt32(-1) ||
      !c.expectInt32(1) || !c.expectInt32(0))
    return std::nullopt;
  // The class record must repeat the root id, which ties the value to the root named in the
  // header.
  if (!c.expectByte(kSystemClassWithMembersAndTypes) || !c.int32(objectId) || objectId != rootId ||
      !c.expectName(kClassName) || !c.expectInt32(1) || !c.expectName(kMemberName) ||
      !c.expectByte(kBinaryTypePrimitive) || !c.expectByte(kPrimitiveInt32) || !c.int32(value) ||
      !c.expectByte(kMessageEnd))
    return std::nullopt;
  offset = c.pos;
  return value;
}

}  // namespace sp::nrbf
