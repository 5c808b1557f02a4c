#include "platform/gfx/picture_decoder.h"

#include <stb/stb_image.h>

#include <climits>

#include "platform/core/log.h"

namespace sp {

namespace {

bool decode(const std::vector<std::uint8_t>& bytes, const std::string& name, int& w, int& h,
            std::vector<std::uint8_t>& rgba) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    log::warn("Picture ", name, ": no bytes to decode");
    return false;
  }
  auto size = readPictureSize(bytes);
  if (!size) {
    log::warn("Picture ", name, " does not decode: ", stbi_failure_reason());
    return false;
  }
  if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    log::error("Picture ", name, " is refused: ", size->width, " x ", size->height,
               " is larger than ", kMaxPictureSide, " x ", kMaxPictureSide);
    return false;
  }
  int channels = 0;
  stbi_uc* data =
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    log::warn("Picture ", name, " does not decode: ", stbi_failure_reason());
    return false;
  }
  rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  PictureSize s;
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &s.width, &s.height,
                             &channels))
    return std::nullopt;
  return s;
}

TexturePtr decodePicture(const std::vector<std::uint8_t>& bytes, std::string name) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!decode(bytes, name, w, h, rgba)) return nullptr;
  return Texture::fromRgba(std::move(name), w, h, std::move(rgba));
}

bool loadPictureInto(Texture& texture, const std::vector<std::uint8_t>& bytes) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  if (!decode(bytes, texture.name, w, h, rgba)) return false;
  return texture.setPixels(w, h, std::move(rgba));
}

}  // namespace sp
