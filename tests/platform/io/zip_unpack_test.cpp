/*
 * Tests unpacking an archive into a folder. Entry names are normalised or refused first;
 * unsuitable entries are skipped and listed without failing the run, whereas a damaged or
 * oversized archive fails as a whole and adds no file. In the fixture the archive lies inside the
 * folder it is unpacked into, so it has to survive both outcomes. The tests list the folder
 * afterwards, which makes stray temporaries visible.
 */
#include "platform/io/zip_unpack.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/files.h"
#include "test_support.h"
#include "zip_writer.h"

namespace fs = std::filesystem;
using sptest::ZipEntry;

namespace {

// Folders get a trailing slash, so a leftover empty one can be told from a file. Sorting removes
// the undefined order of the iteration.
std::vector<std::string> filesUnder(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    out.push_back(fs::relative(e.path(), dir).string() + (e.is_directory() ? "/" : ""));
  std::sort(out.begin(), out.end());
  return out;
}

class ZipUnpackTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order they are declared.
  sptest::TempDir tmp;
  std::string target = tmp.file("CP Plugin");
  std::string zipPath = tmp.file("CP Plugin/com.game.zip");
  void SetUp() override { fs::create_directories(target); }
};

TEST(ZipEntryNames, RefusesEverythingThatCouldLeaveTheFolder) {
  struct Case {
    const char* name;
    const char* normalised;  // "" when refused
  };
  // Any ".." part is refused, even in "a/..", which would not leave the folder. Backslashes and
  // drive letters are refused on every platform. "...png" passes because it is an ordinary name
  // that starts with dots.
  std::vector<Case> cases = {
      {"a.png", "a.png"},
      {"./a.png", "a.png"},
      {"sub//b.jpg", "sub/b.jpg"},
      {"../x.png", ""},
      {"a/../../x.png", ""},
      {"a/..", ""},
      {"/etc/passwd", ""},
      {"C:/x.png", ""},
      {"c:x.png", ""},
      {"a\\..\\x.png", ""},
      {"dir/", ""},
      {"", ""},
      {".", ""},
      {"...png", "...png"},
  };
  for (auto& c : cases) {
    std::string norm;
    std::string why = sp::zip::refuseEntryName(c.name, norm);
    EXPECT_EQ(norm, c.normalised) << c.name;
    // The returned text is the reason for refusal, and empty text means the name is accepted.
    EXPECT_EQ(why.empty(), std::string(c.normalised) != "") << c.name << ": " << why;
  }
}

TEST_F(ZipUnpackTest, UnpacksRegularFilesAndLeavesNoTemporaryFolder) {
  ASSERT_TRUE(sptest::writeZip(
      zipPath, {{"com.a.png", "PNG-A"}, {"com.b.jpg", "JPG-B"}, {"notes/readme.txt", "hello"}}));
  auto r = sp::zip::unpackArchive(zipPath, target);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.written, (std::vector<std::string>{"com.a.png", "com.b.jpg", "notes/readme.txt"}));
  EXPECT_TRUE(r.skipped.empty());
  EXPECT_EQ(*sp::files::readText(target + "/com.a.png"), "PNG-A");
  EXPECT_EQ(*sp::files::readText(target + "/notes/readme.txt"), "hello");
  EXPECT_EQ(filesUnder(target), (std::vector<std::string>{"com.a.png", "com.b.jpg", "com.game.zip",
                                                          "notes/", "notes/readme.txt"}));
}

TEST_F(ZipUnpackTest, HostileEntriesAreSkippedAndNothingLandsOutside) {
  std::string outsideAbs = tmp.file("owned.png");
  ASSERT_TRUE(sptest::writeZip(zipPath, {{"../x.png", "evil"},
                                         {outsideAbs, "evil"},
                                         {"sub/../../y.png", "evil"},
                                         {"C:/z.png", "evil"},
                                         {"w\\..\\v.png", "evil"},
                                         {"link.png", tmp.path(), ZipEntry::Link},
                                         {"folder/", "", ZipEntry::Folder},
                                         {"com.game.zip", "not the archive"},
                                         {"good.png", "fine"}}));
  auto before = *sp::files::readBytes(zipPath);
  auto r = sp::zip::unpackArchive(zipPath, target);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.written, std::vector<std::string>{"good.png"});
  // Nine entries less good.png: five for their paths, then the link, the folder entry and the one
  // named like the archive.
  EXPECT_EQ(r.skipped.size(), 8u);
  // Lists from one level above the target, where "../x.png" would have landed.
  EXPECT_EQ(
      filesUnder(tmp.path()),
      (std::vector<std::string>{"CP Plugin/", "CP Plugin/com.game.zip", "CP Plugin/good.png"}));
  EXPECT_EQ(*sp::files::readBytes(zipPath), before);
  EXPECT_FALSE(fs::is_symlink(target + "/link.png"));
}

TEST_F(ZipUnpackTest, FailuresPublishNothing) {
  ASSERT_TRUE(sp::files::writeAtomic(target + "/older.png", std::string("kept")));
  std::string big(5000, 'x');
  // The last field keeps b.png uncompressed, so its bytes can be found and altered in the archive
  // below.
  std::string damaged =
      sptest::zipBytes({{"a.png", "AAAA"}, {"b.png", std::string(200, 'B'), ZipEntry::File, true}});
  // Break the stored bytes of b.png so its checksum fails after a.png unpacked fine.
  auto at = damaged.find(std::string(200, 'B'));
  ASSERT_NE(at, std::string::npos);
  damaged[at + 50] = 'C';

  struct Case {
    const char* name;
    std::string bytes;
    sp::zip::UnpackLimits limits;
  };
  // The limits are the number of entries, then total bytes. Three entries exceed 2. In the last
  // case each file of 5000 bytes fits under 8000, but together they make 10000, so the sum is what
  // counts.
  std::vector<Case> cases = {
      {"not a zip", "<html>502 Bad Gateway</html>", {}},
      {"empty body", "", {}},
      {"truncated", sptest::zipBytes({{"a.png", big}}).substr(0, 100), {}},
      {"damaged entry", damaged, {}},
      {"too many entries",
       sptest::zipBytes({{"a.png", "1"}, {"b.png", "2"}, {"c.png", "3"}}),
       {2, 1 << 20}},
      {"too large", sptest::zipBytes({{"a.png", big}, {"b.png", big}}), {10, 8000}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sp::files::writeAtomic(zipPath, c.bytes));
    auto r = sp::zip::unpackArchive(zipPath, target, c.limits);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.written.empty());
    // Only the archive and the earlier file remain, so the a.png that unpacked well before the
    // damaged entry is not published either.
    EXPECT_EQ(filesUnder(target), (std::vector<std::string>{"com.game.zip", "older.png"}));
  }
}

}  // namespace
