/*
 * Makes test pictures in memory: a computed gradient goes through stb's encoders, whose output
 * callback appends to a string. One function then alters the size fields of a finished PNG and
 * recomputes the checksum over them.
 */
#include "picture_writer.h"

#include <stb/stb_image_write.h>

namespace sptest {

namespace {
void append(void* ctx, void* data, int size) {
  auto* out = static_cast<std::string*>(ctx);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

// Channels wrap at 256, so x = 7 gives 280 - 256 = 24.
std::vector<std::uint8_t> gradientRgba(int w, int h) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {std::uint8_t(x * 40), std::uint8_t(y * 40), 200, 255});
  return px;
}

std::string pngBytes(int w, int h) {
  auto px = gradientRgba(w, h);
  std::string out;
  stbi_write_png_to_func(&append, &out, w, h, 4, px.data(), w * 4);
  return out;
}

std::string pngDeclaring(std::uint32_t w, std::uint32_t h) {
  std::string png = pngBytes(2, 2);
  // Signature (8), IHDR length (4), "IHDR" (4), width, height, 5 more bytes, then its CRC.
  auto put = [&](std::size_t at, std::uint32_t v) {
    // PNG numbers are big-endian, so the highest byte goes first.
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  put(16, w);
  put(20, h);
  std::uint32_t crc = 0xffffffffu;
  // The checksum covers the chunk type and its 13 data bytes, offsets 12 to 28; it is stored at
  // 29.
  for (std::size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= static_cast<std::uint8_t>(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put(29, ~crc);
  return png;
}

std::string jpgBytes(int w, int h) {
  auto px = gradientRgba(w, h);
  std::string out;
  stbi_write_jpg_to_func(&append, &out, w, h, 4, px.data(), 90);
  return out;
}

}  // namespace sptest
