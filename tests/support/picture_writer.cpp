#include "picture_writer.h"

#include <stb/stb_image_write.h>

namespace sptest {

namespace {
void append(void* ctx, void* data, int size) {
  auto* out = static_cast<std::string*>(ctx);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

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

std::string jpgBytes(int w, int h) {
  auto px = gradientRgba(w, h);
  std::string out;
  stbi_write_jpg_to_func(&append, &out, w, h, 4, px.data(), 90);
  return out;
}

}  // namespace sptest
