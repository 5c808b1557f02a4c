// Keeping unreadable files, removing the leftovers of killed writes, checked JSON numbers, and
// publishing a downloaded archive whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/json_number.h"
#include "platform/io/zip_unpack.h"
#include "test_support.h"
#include "zip_writer.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be read gives a marker text, so a comparison fails with a readable message
// instead of dereferencing an empty optional.
std::string read(const std::string& path) {
  auto t = sp::files::readText(path);
  return t ? *t : "<missing>";
}

// Every incident keeps its own copy; the newest is always "<file>.corrupt".
TEST(CorruptCopies, EachIncidentKeepsItsOwnCopyUpToTheNewestFew) {
  sptest::TempDir dir;
  sp::LogCapture log;
  std::string file = dir.file("prefs.json");
  // Two more incidents than there are copies to keep, so the two oldest must drop off the end.
  // Were the limit 3, "bad 1" to "bad 5" would be written and "bad 5", "bad 4" and "bad 3" would
  // remain.
  for (int i = 1; i <= sp::files::kCorruptCopies + 2; ++i) {
    ASSERT_TRUE(sp::files::writeAtomic(file, "bad " + std::to_string(i)));
    EXPECT_EQ(sp::files::keepCorruptCopy(file), file + ".corrupt");
    // Without the second argument the file is moved away, so the next round starts with no file.
    EXPECT_FALSE(sp::files::exists(file));
  }
  const int last = sp::files::kCorruptCopies + 2;
  EXPECT_EQ(read(file + ".corrupt"), "bad " + std::to_string(last));
  // The unnumbered copy counts towards the limit, so numbers run only to kCorruptCopies - 1 and a
  // higher number means an older incident.
  for (int n = 1; n < sp::files::kCorruptCopies; ++n)
    EXPECT_EQ(read(file + ".corrupt." + std::to_string(n)), "bad " + std::to_string(last - n));
  EXPECT_FALSE(sp::files::exists(file + ".corrupt." + std::to_string(sp::files::kCorruptCopies)));
  EXPECT_TRUE(log.contains(sp::LogLevel::Warning, "Kept " + file + " as " + file + ".corrupt"));

  // A copy leaves the file where it is (it is mended in place).
  ASSERT_TRUE(sp::files::writeAtomic(file, std::string("half good")));
  // A copy shifts the earlier ones along just as a move does: the last "bad" text, until now the
  // newest, becomes ".corrupt.1".
  sp::files::keepCorruptCopy(file, true);
  EXPECT_EQ(read(file), "half good");
  EXPECT_EQ(read(file + ".corrupt"), "half good");
  EXPECT_EQ(read(file + ".corrupt.1"), "bad " + std::to_string(last));
}

TEST(TempFiles, AKilledWritesTemporaryIsRemovedAtStartOthersStay) {
  sptest::TempDir dir;
  sp::LogCapture log;
  fs::create_directories(dir.file("CP Plugin"));
  // pid 999999999 is not running (pids stay far below); pid 1 always is.
  const std::string dead = ".tmp.999999999";
  // This process's own pid counts as a leftover too, so the sweep must not run while the process
  // has such a file in use.
  const std::string mine = ".tmp." + std::to_string(::getpid());
  // One of these lies in a subfolder, so the sweep has to descend into folders.
  std::vector<std::string> gone = {"GameStateData.plist" + dead, "CP Plugin/pack.zip" + dead,
                                   "prefs.json" + mine};
  // These stay for different reasons: pid 1 is alive, "x" is no number, "a.tmp." has nothing after
  // its last dot, and the two plain names are the finished files next to swept temporaries.
  std::vector<std::string> kept = {"GameStateData.plist", "prefs.json.tmp.1", "notes.tmp.x",
                                   "a.tmp.", "CP Plugin/pack.zip"};
  for (auto& f : gone) ASSERT_TRUE(sp::files::writeAtomic(dir.file(f), std::string("x")));
  for (auto& f : kept) ASSERT_TRUE(sp::files::writeAtomic(dir.file(f), std::string("x")));
  EXPECT_EQ(sp::files::sweepTempFiles(dir.path()), 3);
  for (auto& f : gone) EXPECT_FALSE(sp::files::exists(dir.file(f))) << f;
  for (auto& f : kept) EXPECT_TRUE(sp::files::exists(dir.file(f))) << f;
  // One log line for each file removed, matching the returned count.
  EXPECT_EQ(log.count("left by a write that did not finish"), 3);
}

// Every number a saved or settings file can hold, against the type it is read as.
TEST(JsonNumbers, OutOfRangeIsRefusedNotWrapped) {
  using nlohmann::json;
  // An empty optional means the conversion refuses the value. For floats only acceptance is
  // checked, not the value that comes out.
  struct Case {
    const char* text;
    std::optional<int> asInt;
    std::optional<std::int64_t> asInt64;
    bool asFloat;
  };
  // Fractions are cut towards zero before the range check, so 2147483647.5 still fits an int while
  // 2147483648.0 does not. Plain casts would wrap: 4294967297 is 2^32 + 1 and would become 1.
  // 9.3e18 lies above the 64-bit maximum of about 9.22e18, and 1e300 above the float maximum of
  // about 3.4e38. Booleans and quoted digits are not taken as numbers.
  const Case cases[] = {
      {"3", 3, 3, true},
      {"-2147483648", INT32_MIN, INT32_MIN, true},
      {"2147483647", INT32_MAX, INT32_MAX, true},
      {"2147483648", std::nullopt, 2147483648LL, true},
      {"4294967297", std::nullopt, 4294967297LL, true},
      {"18446744073709551615", std::nullopt, std::nullopt, true},
      {"9223372036854775807", std::nullopt, INT64_MAX, true},
      {"-9223372036854775808", std::nullopt, INT64_MIN, true},
      {"2.9", 2, 2, true},
      {"-2.9", -2, -2, true},
      {"2147483647.5", INT32_MAX, INT32_MAX, true},
      {"2147483648.0", std::nullopt, 2147483648LL, true},
      {"9.3e18", std::nullopt, std::nullopt, true},
      {"1e300", std::nullopt, std::nullopt, false},
      {"-1e300", std::nullopt, std::nullopt, false},
      {"true", std::nullopt, std::nullopt, false},
      {"\"7\"", std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The parser stores non-negative integers as unsigned, negative ones as signed, and texts with
    // a dot or exponent as double, so the table reaches all three stored forms.
    json v = json::parse(c.text);
    EXPECT_EQ(sp::json::toInteger<int>(v), c.asInt);
    EXPECT_EQ(sp::json::toInteger<std::int64_t>(v), c.asInt64);
    EXPECT_EQ(sp::json::toFloat(v).has_value(), c.asFloat);
  }
}

// The target is a subfolder of the temporary folder, so tree() also shows whatever a publish
// leaves beside it, such as a staging folder.
class PublishTest : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  sp::LogCapture log;
  // The path ends in a slash and the folder is not created here, so the first publish has to cope
  // with both.
  std::string target() const { return dir.file("CP Plugin/"); }
  std::vector<std::uint8_t> zip(const std::vector<sptest::ZipEntry>& entries) {
    auto s = sptest::zipBytes(entries);
    return {s.begin(), s.end()};
  }
  // Every path under the folder, relative to it.
  std::vector<std::string> tree() const {
    std::vector<std::string> out;
    // Folders are listed as well as files, so even an empty leftover folder makes a comparison
    // fail.
    for (auto& e : fs::recursive_directory_iterator(dir.path()))
      out.push_back(fs::relative(e.path(), dir.path()).string());
    // Directory iteration has no defined order; without sorting the comparisons would depend on
    // the file system.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(PublishTest, TheNewSetReplacesTheOldWholeAndTheArchiveComesLast) {
  auto first = zip({{"a.png", "A1"}, {"b.png", "B1"}});
  ASSERT_TRUE(sp::zip::publishArchive(first, target(), "pack.zip").ok);
  EXPECT_EQ(tree(), (std::vector<std::string>{"CP Plugin", "CP Plugin/a.png", "CP Plugin/b.png",
                                              "CP Plugin/pack.zip"}));
  EXPECT_EQ(*sp::files::readBytes(dir.file("CP Plugin/pack.zip")), first);

  // The new set has no b.png: nothing of the old set stays.
  auto second = zip({{"a.png", "A2"}, {"c.png", "C2"}, {"pack.zip", "an entry with its name"}});
  // The last entry would collide with the archive's own file name. It is skipped and reported, and
  // the publish still succeeds.
  auto r = sp::zip::publishArchive(second, target(), "pack.zip");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.skipped, (std::vector<std::string>{"pack.zip"}));
  EXPECT_EQ(tree(), (std::vector<std::string>{"CP Plugin", "CP Plugin/a.png", "CP Plugin/c.png",
                                              "CP Plugin/pack.zip"}));
  EXPECT_EQ(read(dir.file("CP Plugin/a.png")), "A2");
  // The stored file is the archive itself, byte for byte, not the text of the entry that shared
  // its name.
  EXPECT_EQ(*sp::files::readBytes(dir.file("CP Plugin/pack.zip")), second);
}

TEST_F(PublishTest, AFailedArchiveLeavesTheOldSetAndNoStagingFolder) {
  ASSERT_TRUE(sp::zip::publishArchive(zip({{"a.png", "A1"}}), target(), "pack.zip").ok);
  auto before = tree();
  std::string big(2000, 'x');
  auto full = zip({{"a.png", "A2"}, {"b.png", big}});
  // Three kinds of failure: bytes that are no archive, an archive that lost its second half and
  // with it the directory at its end, and a sound archive that unpacks to 2 + 2000 = 2002 bytes
  // against a limit of 1000.
  const std::vector<std::uint8_t> bodies[] = {
      {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'},
      std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(full.size() / 2)),
      full,  // past the cap below
  };
  sp::zip::UnpackLimits limits;
  limits.maxUnpackedBytes = 1000;
  for (const auto& body : bodies) {
    EXPECT_FALSE(sp::zip::publishArchive(body, target(), "pack.zip", limits).ok);
    // The same paths as before: b.png has not arrived and no staging folder remains.
    EXPECT_EQ(tree(), before);
  }
}

// What a process killed at each step of a publish leaves, and what the next start makes of it.
TEST_F(PublishTest, TheLeftoversOfAnInterruptedPublishAreSweptAtStart) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // written before the sweep
    std::vector<std::string> after;  // the tree after it
    bool swept;
  };
  // The archive marks a set as complete. Files in a target without pack.zip are removed, though
  // the folder itself stays; with pack.zip present they are kept. Folders named ".unpack-" and a
  // suffix go whether they lie beside the target or inside it. In the second case neither the old
  // nor the new set is restored, so nothing at all remains.
  const Case cases[] = {
      {"killed while unpacking",
       {".unpack-AbC123/pack.zip", ".unpack-AbC123/set/a.png", "CP Plugin/old.png",
        "CP Plugin/pack.zip"},
       {"CP Plugin", "CP Plugin/old.png", "CP Plugin/pack.zip"},
       true},
      {"killed between moving the old set out and the new one in",
       {".unpack-Q1/old/a.png", ".unpack-Q1/set/a.png", ".unpack-Q1/pack.zip"},
       {},
       true},
      {"killed after the swap, before the archive",
       {"CP Plugin/a.png", "CP Plugin/b.png"},
       {"CP Plugin"},
       true},
      {"the unpacker's own folder",
       {"CP Plugin/.unpack-x/a.png", "CP Plugin/pack.zip"},
       {"CP Plugin", "CP Plugin/pack.zip"},
       true},
      {"a complete set",
       {"CP Plugin/a.png", "CP Plugin/pack.zip"},
       {"CP Plugin", "CP Plugin/a.png", "CP Plugin/pack.zip"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture folder, so each has to start from an empty one.
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    for (auto& f : c.files) ASSERT_TRUE(sp::files::writeAtomic(dir.file(f), std::string("x")));
    // The result tells whether anything was removed; a complete set gives false.
    EXPECT_EQ(sp::zip::sweepUnpublished(target(), "pack.zip"), c.swept);
    EXPECT_EQ(tree(), c.after);
  }
}

}  // namespace
