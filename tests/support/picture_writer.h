#pragma once
// Encodes small pictures for tests (PNG and JPEG bytes from RGBA pixels).
#include <cstdint>
#include <string>
#include <vector>

namespace sptest {

// A w × h picture; pixel (x, y) has red x*40, green y*40, blue 200, alpha 255.
std::vector<std::uint8_t> gradientRgba(int w, int h);
std::string pngBytes(int w, int h);
std::string jpgBytes(int w, int h);
// A small PNG (a 2 × 2 picture's data) whose header declares w × h, with a correct checksum: what
// a hostile or broken server can send to make a decoder allocate w × h × 4 bytes.
std::string pngDeclaring(std::uint32_t w, std::uint32_t h);

}  // namespace sptest
