/*
 * Keeps the pixel buffer and its two sides in agreement: the buffer holds width × height × 4
 * bytes, whichever way a picture comes in. setPixels is the one place that replaces a picture and
 * raises the revision.
 */
#include "platform/gfx/texture.h"

#include "platform/core/log.h"

namespace sp {

// Negative sides become 0. The buffer is sized from the clamped members, so width_ and height_
// must stay declared before pixels_.
Texture::Texture(std::string n, int w, int h)
    : name(std::move(n)),
      width_(w > 0 ? w : 0),
      height_(h > 0 ? h : 0),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::fromRgba(std::string name, int width, int height,
                                           std::vector<std::uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  // Named first, so that a refusal logged by setPixels can tell which texture it was.
  t->name = std::move(name);
  if (!t->setPixels(width, height, std::move(rgba))) return nullptr;
  return t;
}

std::shared_ptr<Texture> Texture::solid(std::string name, int width, int height, std::uint8_t r,
                                        std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  auto t = std::make_shared<Texture>(std::move(name), width, height);
  for (std::size_t i = 0; i < t->pixels_.size(); i += 4) {
    t->pixels_[i] = r;
    t->pixels_[i + 1] = g;
    t->pixels_[i + 2] = b;
    t->pixels_[i + 3] = a;
  }
  return t;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    log::warn("Texture ", name, ": ", rgba.size(), " bytes do not make a ", width, "x", height,
              " RGBA picture");
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++revision_;
  return true;
}

// Packs red into the top byte and alpha into the lowest: 255, 128, 0, 255 reads as 0xFF8000FF.
std::uint32_t Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return (std::uint32_t(pixels_[i]) << 24) | (std::uint32_t(pixels_[i + 1]) << 16) |
         (std::uint32_t(pixels_[i + 2]) << 8) | std::uint32_t(pixels_[i + 3]);
}

}  // namespace sp
