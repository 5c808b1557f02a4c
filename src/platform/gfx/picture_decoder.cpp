#include "platform/gfx/picture_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <unordered_set>

// The decoder is compiled here from Debian's header, private to this file, rather than taken
// from the prebuilt library: that build aborts the process on an internal consistency check
// that some damaged JPEGs fail (found by fuzzing), and a downloaded picture must not end the
// game. Here a failed check abandons the picture instead, and every block the decoder took for
// it is handed back (the decoder itself would leak them on that path).
namespace {
struct DecoderCheckFailed : std::runtime_error {
  DecoderCheckFailed() : std::runtime_error("the decoder's consistency check failed") {}
};
thread_local std::unordered_set<void*>* decoderBlocks = nullptr;

void* decoderMalloc(std::size_t n) {
  void* p = std::malloc(n);
  if (p && decoderBlocks) decoderBlocks->insert(p);
  return p;
}
void* decoderRealloc(void* old, std::size_t n) {
  void* p = std::realloc(old, n);
  if (p && decoderBlocks) {
    if (old) decoderBlocks->erase(old);
    decoderBlocks->insert(p);
  }
  return p;
}
void decoderFree(void* p) {
  if (p && decoderBlocks) decoderBlocks->erase(p);
  std::free(p);
}
[[noreturn]] void decoderCheckFailed() {
  throw DecoderCheckFailed();
}
}  // namespace

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MALLOC(n) decoderMalloc(n)
#define STBI_REALLOC(p, n) decoderRealloc(p, n)
#define STBI_FREE(p) decoderFree(p)
#define STBI_ASSERT(x) ((x) ? (void)0 : decoderCheckFailed())
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "platform/core/log.h"

namespace sp {

namespace {

bool pngChunkPastTheEnd(const std::vector<std::uint8_t>& bytes);
const char* jpegTablesRefused(const std::vector<std::uint8_t>& bytes);

// Why the file is refused before the decoder sees any of it (reading the header runs through
// these tables too), or nullptr.
const char* refusal(const std::vector<std::uint8_t>& bytes) {
  if (pngChunkPastTheEnd(bytes)) return "a chunk runs past the end of the file or is empty";
  return jpegTablesRefused(bytes);
}

// The size in the header of a file `refusal` let through.
std::optional<PictureSize> headerSize(const std::vector<std::uint8_t>& bytes) {
  PictureSize s;
  int channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &s.width, &s.height,
                             &channels))
    return std::nullopt;
  return s;
}

bool decode(const std::vector<std::uint8_t>& bytes, const std::string& name, int& w, int& h,
            std::vector<std::uint8_t>& rgba) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    log::warn("Picture ", name, ": no bytes to decode");
    return false;
  }
  if (const char* why = refusal(bytes)) {
    log::error("Picture ", name, " is refused: ", why);
    return false;
  }
  auto size = headerSize(bytes);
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
  std::unordered_set<void*> blocks;
  decoderBlocks = &blocks;
  stbi_uc* data = nullptr;
  try {
    data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  } catch (const DecoderCheckFailed& e) {
    for (void* p : blocks) std::free(p);
    decoderBlocks = nullptr;
    log::warn("Picture ", name, " does not decode: ", e.what());
    return false;
  }
  decoderBlocks = nullptr;
  if (!data) {
    log::warn("Picture ", name, " does not decode: ", stbi_failure_reason());
    return false;
  }
  rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

// A PNG chunk whose length runs past the end of the file: the decoder grows its buffer to the
// declared length before it notices, so a file of a few bytes can ask for gigabytes. Such a file
// is cut short or lying, and refused before decoding; so is an empty image-data chunk.
bool pngChunkPastTheEnd(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
  std::size_t at = 8;
  while (bytes.size() - at >= 8) {
    std::uint32_t length = (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
                           (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
    const bool end = std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IEND");
    // Length, type, data, checksum.
    if (length > bytes.size() - at - 8) return true;
    // An empty image-data chunk makes the decoder copy from no buffer; encoders never write one.
    if (length == 0 && std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT"))
      return true;
    if (end) return false;
    at += 8 + std::size_t(length) + std::min<std::size_t>(4, bytes.size() - at - 8 - length);
  }
  return false;
}

// JPEG Huffman tables this decoder version mishandles (both found by fuzzing): one of more
// than 256 codes makes it write past its table, and a scan decoding with a table the file never
// defined reads whatever the decoder's memory held (its tables are not cleared), indices far
// outside the table among it. Every marker segment is visited, those between progressive scans
// too; entropy-coded bytes are skipped (0xFF 0x00 is a stuffed byte, 0xFF 0xD0-0xD7 a restart).
// Returns why the file is refused, or nullptr.
const char* jpegTablesRefused(const std::vector<std::uint8_t>& bytes) {
  const std::size_t n = bytes.size();
  // The decoder skips any run of 0xFF before a marker, the start-of-image one included.
  if (n < 4 || bytes[0] != 0xFF) return nullptr;
  bool defined[2][4] = {};  // [DC, AC][table]
  bool progressive = false;
  std::size_t at = 0;
  while (at + 1 < n) {
    if (bytes[at] != 0xFF) {
      ++at;
      continue;
    }
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || at + 4 > n) return nullptr;
    const std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
    if (marker == 0xC2) progressive = true;
    if (marker == 0xC4) {
      // Read as the decoder reads it: each table's 16 counts come from the stream, past the
      // segment's declared end if need be (zeros past the file's), while the length lasts.
      std::size_t t = at + 4;
      long left = static_cast<long>(length) - 2;
      while (left > 0 && t < n) {
        std::size_t codes = 0;
        for (std::size_t i = t + 1; i <= t + 16 && i < n; ++i) codes += bytes[i];
        if (codes > 256) return "a Huffman table lists more than 256 codes";
        const int kind = bytes[t] >> 4, slot = bytes[t] & 15;
        if (kind <= 1 && slot <= 3) defined[kind][slot] = true;
        t += 17 + codes;
        left -= static_cast<long>(17 + codes);
      }
    }
    if (marker == 0xDA && at + 5 <= n) {
      // Component count, then (id, DC << 4 | AC) per component, then the spectral range and the
      // approximation bits. A progressive scan uses the DC tables for a first DC pass only and
      // the AC tables for AC bands only; a sequential one uses both.
      const std::size_t count = std::min<std::size_t>(bytes[at + 4], 4);
      const std::size_t range = at + 5 + 2 * count;
      if (range + 3 > n) return nullptr;
      const bool dcBand = bytes[range] == 0;
      const bool firstPass = (bytes[range + 2] >> 4) == 0;
      const bool usesDc = !progressive || (dcBand && firstPass);
      const bool usesAc = !progressive || !dcBand;
      for (std::size_t c = 0; c < count; ++c) {
        const int dc = bytes[at + 6 + 2 * c] >> 4, ac = bytes[at + 6 + 2 * c] & 15;
        // Selectors past 3 are the decoder's own error.
        if ((usesDc && dc <= 3 && !defined[0][dc]) || (usesAc && ac <= 3 && !defined[1][ac]))
          return "a scan uses a Huffman table the file does not define";
      }
    }
    at += 2 + length;
  }
  return nullptr;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  if (refusal(bytes)) return std::nullopt;
  return headerSize(bytes);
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
