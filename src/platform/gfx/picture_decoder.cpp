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
