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
      {"jpeg-scan-with-no-huffman-table.jpg",
       "a scan uses a Huffman table the file does not define"},
      // Its scan reads a table never defined, which failed the decoder's own check.
      {"jpeg-huffman-check-fails.jpg", "a scan uses a Huffman table the file does not define"},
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

// Which tables a scan needs depends on the frame: a sequential scan decodes with both, a
// progressive one with the DC tables in its first DC pass only and the AC tables in AC bands
// only, so a progressive file may define just the tables its next scan uses.
TEST(PictureDecoder, AScanIsRefusedOnlyForATableItDecodesWithAndTheFileLacks) {
  struct Case {
    std::uint8_t frame;      // SOF0 sequential, SOF2 progressive
    std::uint8_t tableKind;  // the one table defined: 0 DC, 1 AC
    std::uint8_t bandStart, approximation;
    bool refused;
  };
  const Case cases[] = {
      {0xC0, 0, 0, 0x00, true}, {0xC0, 1, 0, 0x00, true},  {0xC2, 0, 0, 0x00, false},
      {0xC2, 1, 0, 0x00, true}, {0xC2, 0, 0, 0x10, false}, {0xC2, 1, 1, 0x00, false},
      {0xC2, 0, 1, 0x00, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame) + " table " + std::to_string(c.tableKind) + " band " +
                 std::to_string(c.bandStart) + " approximation " + std::to_string(c.approximation));
    std::vector<std::uint8_t> f = {0xFF, 0xD8,
                                   // frame: 8 bits, 8 x 8, one component 1 at 1x1 with table 0
                                   0xFF, c.frame, 0, 11, 8, 0, 8, 0, 8, 1, 1, 0x11, 0,
                                   // one table of one code of one bit
                                   0xFF, 0xC4, 0, 20, std::uint8_t(c.tableKind << 4), 1};
    f.insert(f.end(), 15, 0);
    f.push_back(0);
    const std::uint8_t bandEnd = c.bandStart == 0 ? 0 : 63;
    const std::vector<std::uint8_t> scan = {0xFF, 0xDA, 0,           8,       1,
                                            1,    0x00, c.bandStart, bandEnd, c.approximation,
                                            0x00, 0x00, 0xFF,        0xD9};
    f.insert(f.end(), scan.begin(), scan.end());
    sp::LogCapture log;
    EXPECT_FALSE(sp::readPictureSize(f).has_value() && c.refused);
    sp::decodePicture(f, "scan.jpg");
    EXPECT_EQ(log.contains("a scan uses a Huffman table the file does not define"), c.refused);
  }
}

}  // namespace
