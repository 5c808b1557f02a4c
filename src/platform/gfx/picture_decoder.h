#pragma once
// Decodes a PNG or JPEG file's bytes into a texture (RGBA, rows from the top).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/texture.h"

namespace sp {

// Null, with a log line, when the bytes are not a picture the decoder reads.
TexturePtr decodePicture(const std::vector<std::uint8_t>& bytes, std::string name);
// Replaces the texture's picture with the decoded one (its size follows the file); false and the
// texture untouched when the bytes do not decode.
bool loadPictureInto(Texture& texture, const std::vector<std::uint8_t>& bytes);

}  // namespace sp
