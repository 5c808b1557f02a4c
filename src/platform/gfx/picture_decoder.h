#pragma once
// Decodes a PNG or JPEG file's bytes into a texture (RGBA, rows from the top). The size is read
// from the header first: a picture wider or taller than kMaxPictureSide is refused before any
// pixel memory is taken (a small file can declare a picture of gigabytes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/texture.h"

namespace sp {

inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
  int width = 0;
  int height = 0;
};
// The size the header declares, without decoding; nullopt when it is not a PNG or JPEG.
std::optional<PictureSize> readPictureSize(const std::vector<std::uint8_t>& bytes);

// Null, with a log line, when the bytes are not a picture the decoder reads.
TexturePtr decodePicture(const std::vector<std::uint8_t>& bytes, std::string name);
// Replaces the texture's picture with the decoded one (its size follows the file); false and the
// texture untouched when the bytes do not decode.
bool loadPictureInto(Texture& texture, const std::vector<std::uint8_t>& bytes);

}  // namespace sp
