#pragma once
// A picture as data: width, height and RGBA bytes (4 per pixel, rows from the top). Decoders
// fill it; the windowed renderer uploads it again whenever its revision changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sp {

class Texture {
 public:
  Texture() = default;
  Texture(std::string name, int width, int height);

  // Null (and a log line) when the bytes do not match width × height × 4.
  static std::shared_ptr<Texture> fromRgba(std::string name, int width, int height,
                                           std::vector<std::uint8_t> rgba);
  // A texture of one colour (components 0..255).
  static std::shared_ptr<Texture> solid(std::string name, int width, int height, std::uint8_t r,
                                        std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Replaces the picture; false (and the old picture kept) when the sizes do not match.
  bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Pixel at (x, y), y counted from the top; transparent black outside.
  std::uint32_t pixel(int x, int y) const;
  // Bumped by every change, so a renderer knows when to upload again.
  std::uint64_t revision() const { return revision_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t revision_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace sp
