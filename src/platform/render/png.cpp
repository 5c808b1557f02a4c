/*
 * Writes tightly packed rows of four-byte pixels as a PNG, first refusing an empty size or a
 * buffer too short for it, which the encoder would read past.
 */
#include <stb_image_write.h>

#include "platform/core/log.h"
#include "platform/render/window.h"

namespace sp::render {

bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
    sp::log::error("Screenshot has no pixels to write to ", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    sp::log::error("Cannot write screenshot ", path);
    return false;
  }
  return true;
}

}  // namespace sp::render
