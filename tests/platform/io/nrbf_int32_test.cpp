/*
 * Checks a fixed 54-byte stream that carries one 32-bit integer. Written streams are compared with
 * bytes spelled out by expectedStream, read back, and then altered or cut to show what the reader
 * refuses. The reader takes its offset by reference and moves it past an accepted stream, which
 * lets several follow one another in one buffer.
 */
#include "platform/io/nrbf_int32.h"

#include <gtest/gtest.h>

#include <limits>

using namespace sp::nrbf;

namespace {
// 49 bytes that don't depend on the value, then the value in four bytes, then one closing byte.
std::vector<std::uint8_t> expectedStream(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  std::vector<std::uint8_t> b = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x01, 0x00,
                                 0x00, 0x00, 0x0C, 'S',  'y',  's',  't',  'e',  'm',  '.',
                                 'I',  'n',  't',  '3',  '2',  0x01, 0x00, 0x00, 0x00, 0x07,
                                 'm',  '_',  'v',  'a',  'l',  'u',  'e',  0x00, 0x08};
  // Low byte first: -300 is FFFFFED4 as unsigned, so D4 goes out first.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  b.push_back(0x0B);
  return b;
}
}  // namespace

TEST(NrbfInt32, WritesTheExactBytesOfAStandardSerializer) {
  for (std::int32_t v : {0, 1, 250, -1, -300, std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(v);
    auto bytes = int32Stream(v);
    EXPECT_EQ(bytes.size(), kInt32StreamSize);
    EXPECT_EQ(bytes, expectedStream(v));
    std::size_t offset = 0;
    auto back = readInt32Stream(bytes, offset);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, v);
    EXPECT_EQ(offset, kInt32StreamSize);
  }
  // -300 as written: D4 FE FF FF.
  auto neg = int32Stream(-300);
  EXPECT_EQ(neg[49], 0xD4);
  EXPECT_EQ(neg[50], 0xFE);
  EXPECT_EQ(neg[51], 0xFF);
  EXPECT_EQ(neg[52], 0xFF);
}

TEST(NrbfInt32, TwoStreamsBackToBackAreRead) {
  std::vector<std::uint8_t> file;
  appendInt32Stream(file, 1200);
  appendInt32Stream(file, -7);
  ASSERT_EQ(file.size(), 108u);
  std::size_t offset = 0;
  EXPECT_EQ(readInt32Stream(file, offset), 1200);
  EXPECT_EQ(readInt32Stream(file, offset), -7);
  EXPECT_EQ(offset, 108u);
  // The offset now equals the size, so there is nothing left to read.
  EXPECT_FALSE(readInt32Stream(file, offset));
}

TEST(NrbfInt32, AnyRootIdIsTakenWhenTheObjectIdMatches) {
  auto b = expectedStream(5);
  b[1] = 7;   // root id 7
  b[18] = 7;  // object id 7
  std::size_t offset = 0;
  EXPECT_EQ(readInt32Stream(b, offset), 5);
  b[18] = 8;
  offset = 0;
  EXPECT_FALSE(readInt32Stream(b, offset));
  // A refused stream leaves the offset where it was.
  EXPECT_EQ(offset, 0u);
}

TEST(NrbfInt32, AnythingElseIsRefused) {
  const auto good = expectedStream(42);
  // Every single-byte change outside the value and the ids breaks the record sequence.
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Skipped are the root id, the object id and the value, which may hold other numbers.
    bool idOrValue = (i >= 1 && i < 5) || (i >= 18 && i < 22) || (i >= 49 && i < 53);
    if (idOrValue) continue;
    auto bad = good;
    // Flipping this bit turns 'S' into 's', so the names must match in case too.
    bad[i] ^= 0x20;
    std::size_t offset = 0;
    EXPECT_FALSE(readInt32Stream(bad, offset)) << "byte " << i;
  }
  // Every short prefix.
  for (std::size_t n = 0; n < good.size(); ++n) {
    std::vector<std::uint8_t> part(good.begin(), good.begin() + static_cast<long>(n));
    std::size_t offset = 0;
    EXPECT_FALSE(readInt32Stream(part, offset)) << "length " << n;
  }
  // A non-canonical two-byte length for the class name.
  auto longer = good;
  // 8C 00 also means 12: the low seven bits give 12 and the high bit announces another byte, which
  // adds nothing.
  longer[22] = 0x8C;
  longer.insert(longer.begin() + 23, 0x00);
  std::size_t offset = 0;
  EXPECT_FALSE(readInt32Stream(longer, offset));
  // An offset past the end.
  offset = 1000;
  // Sizes are unsigned, so 54 - 1000 would wrap to a huge remainder; the offset must be checked
  // before subtracting.
  EXPECT_FALSE(readInt32Stream(good, offset));
}
