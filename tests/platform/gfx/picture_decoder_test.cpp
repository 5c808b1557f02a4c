#include "platform/gfx/picture_decoder.h"

#include <gtest/gtest.h>

#include "picture_writer.h"
#include "platform/core/log.h"
#include "platform/io/files.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(PictureDecoder, DecodesPngPixelForPixelAndJpegToItsSize) {
  auto png = sp::decodePicture(bytesOf(sptest::pngBytes(3, 2)), "a.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 3);
  EXPECT_EQ(png->height(), 2);
  EXPECT_EQ(png->pixels(), sptest::gradientRgba(3, 2));
  EXPECT_EQ(png->pixel(2, 1), (80u << 24) | (40u << 16) | (200u << 8) | 255u);

  auto jpg = sp::decodePicture(bytesOf(sptest::jpgBytes(16, 8)), "b.jpg");
  ASSERT_TRUE(jpg);
  EXPECT_EQ(jpg->width(), 16);
  EXPECT_EQ(jpg->height(), 8);
  EXPECT_EQ(jpg->pixels()[3], 255);
}

TEST(PictureDecoder, BadBytesGiveNoTextureAndLeaveATextureAlone) {
  sp::LogCapture log;
  std::string png = sptest::pngBytes(4, 4);
  for (std::string bad :
       {std::string(), std::string("<html>not found</html>"), png.substr(0, 40)}) {
    EXPECT_FALSE(sp::decodePicture(bytesOf(bad), "bad.png"));
  }
  EXPECT_TRUE(log.contains("does not decode"));

  sp::Texture t("ad", 2, 2);
  auto rev = t.revision();
  EXPECT_FALSE(sp::loadPictureInto(t, bytesOf("garbage")));
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.revision(), rev);
  EXPECT_TRUE(sp::loadPictureInto(t, bytesOf(png)));
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 4);
  EXPECT_GT(t.revision(), rev);
}

// The size comes from the header before any pixel memory is taken.
TEST(PictureDecoder, APictureLargerThanTheCapIsRefusedFromItsHeader) {
  sp::LogCapture log;
  struct Case {
    std::uint32_t w, h;
  };
  // Only the 2 x 2 header matches its data; 4096 x 4096 passes the cap and then fails on
  // the missing pixels.
  const Case cases[] = {{2, 2}, {4096, 4096}, {4097, 16}, {16, 4097}, {16384, 16384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    auto bytes = bytesOf(sptest::pngDeclaring(c.w, c.h));
    auto size = sp::readPictureSize(bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, static_cast<int>(c.w));
    EXPECT_EQ(size->height, static_cast<int>(c.h));
    log.clear();
    auto tex = sp::decodePicture(bytes, "big.png");
    const bool overCap = c.w > sp::kMaxPictureSide || c.h > sp::kMaxPictureSide;
    EXPECT_EQ(log.contains(sp::LogLevel::Error, "is larger than 4096 x 4096"), overCap);
    if (c.w == 2)
      EXPECT_TRUE(tex);
    else
      EXPECT_FALSE(tex);
  }
  EXPECT_FALSE(sp::readPictureSize(bytesOf("not a picture")));
}

// Files the fuzzer made the decoder misbehave with (allocate hundreds of megabytes, write past a
// table, abort the process): each is refused, or abandoned, with a log line.
TEST(PictureDecoder, DamagedFilesFoundByFuzzingAreRefusedWithALogLine) {
  struct Case {
    const char* file;
    const char* line;
  };
  const Case cases[] = {
      {"png-chunk-length-past-the-end.png", "a chunk runs past the end of the file"},
      {"png-empty-image-data-chunk.png", "a chunk runs past the end of the file or is empty"},
      {"jpeg-huffman-table-past-256.jpg", "a Huffman table lists more than 256 codes"},
      {"jpeg-huffman-table-cut-short.jpg", "a Huffman table lists more than 256 codes"},
      {"jpeg-huffman-table-before-the-frame.jpg", "a Huffman table lists more than 256 codes"},
      {"jpeg-fill-bytes-before-the-start.jpg", "a Huffman table lists more than 256 codes"},
      {"jpeg-huffman-table-past-its-segment.jpg", "a Huffman table lists more than 256 codes"},
      // Abandoned by the decoder's own checks (which one fires depends on the build).
      {"jpeg-huffman-check-fails.jpg", "does not decode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    sp::LogCapture log;
    auto bytes = sp::files::readBytes(std::string(SP_FUZZ_REGRESSIONS) + "/picture/" + c.file);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(sp::decodePicture(*bytes, c.file));
    EXPECT_TRUE(log.contains(c.line));
  }
}

}  // namespace
