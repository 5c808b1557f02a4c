// Numbers from the settings and the preference file that do not fit the type they are read as,
// and preference entries of a wrong kind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/settings.h"
#include "platform/io/files.h"
#include "platform/prefs/prefs.h"
#include "test_support.h"

namespace {

TEST(SettingsNumbers, OutOfRangeIsRefusedWithALogLineAndTheDefaultHolds) {
  sp::LogCapture log;
  sp::Settings s;
  struct Case {
    const char* assignment;
    // No case holds a real 7, so reading 7 means the value was refused.
    int asInt;      // with the default 7
    float asFloat;  // with the default 0.5
  };
  // 4294967296 is 2^32, too large for an int but fine as a float, and -2147483649 is one below the
  // smallest int. 1e300 is beyond both types, so both defaults apply, while 12.75 is cut to 12
  // without being refused.
  const Case cases[] = {
      {"n=42", 42, 42.f},
      {"n=4294967296", 7, 4294967296.f},
      {"n=-2147483649", 7, -2147483649.f},
      {"n=1e300", 7, 0.5f},
      {"n=-1e300", 7, 0.5f},
      {"n=12.75", 12, 12.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    ASSERT_TRUE(s.applyOverride(c.assignment));
    // Each case is judged by its own log lines, so those of the previous one have to go first.
    log.clear();
    EXPECT_EQ(s.getInt("n", 7), c.asInt);
    // The error line must appear exactly when the default was returned.
    EXPECT_EQ(log.contains(sp::LogLevel::Error, "Setting n = "), c.asInt == 7);
    EXPECT_FLOAT_EQ(s.getFloat("n", 0.5f), c.asFloat);
  }
  ASSERT_TRUE(s.applyOverride("big=4294967296"));
  // The same 2^32 is accepted when read as 64 bits.
  EXPECT_EQ(s.getInt64("big", 1), 4294967296LL);
}

TEST(SettingsNumbers, DurationsAreClampedAndNonPositiveOnesRefused) {
  sp::LogCapture log;
  sp::Settings s;
  struct Case {
    const char* value;
    double seconds;
  };
  // Values in range pass through, and 1e10 is cut to the maximum. Zero, a negative, a number too
  // large for a double and a quoted text all fall back to the default of 12.
  const Case cases[] = {{"30", 30.0},   {"0.25", 0.25}, {"1e10", sp::Settings::kMaxDurationSeconds},
                        {"0", 12.0},    {"-5", 12.0},   {"1e400", 12.0},
                        {"\"x\"", 12.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_TRUE(s.applyOverride(std::string("t=") + c.value));
    EXPECT_DOUBLE_EQ(s.getSeconds("t", 12.0), c.seconds);
  }
  EXPECT_TRUE(log.contains(sp::LogLevel::Warning, " s is clamped to 3600 s"));
}

// Each test gets its own temporary directory, so the preference file and its kept copies start out
// absent.
class PrefsFile : public ::testing::Test {
 protected:
  sptest::TempDir dir;
  sp::LogCapture log;
  std::string path() const { return dir.file("prefs.json"); }
};

// An integer past 32 bits must not wrap: "Locked3" = 4294967297 read as 1 unlocked level 3.
TEST_F(PrefsFile, EntriesOfAWrongKindOrRangeAreLoggedDroppedAndTheFileKept) {
  // Three entries are good. The others fail in different ways: an int past 32 bits, 2.0 given as
  // an int, a float out of range, a number given as text, an array in place of an object, and an
  // entry with two kinds at once.
  const std::string text = R"({
    "Locked2": {"int": 1},
    "Locked3": {"int": 4294967297},
    "Locked4": {"int": 2.0},
    "Volume": {"float": 1e300},
    "Name": {"text": 5},
    "Odd": [1],
    "Two": {"int": 1, "text": "a"},
    "Speed": {"float": 0.5},
    "Title": {"text": "ok"}
  })";
  ASSERT_TRUE(sp::files::writeAtomic(path(), text));
  sp::Prefs p;
  p.load(path());
  // One bad entry must not cost the good ones beside it.
  EXPECT_EQ(p.getInt("Locked2"), 1);
  EXPECT_FLOAT_EQ(p.getFloat("Speed"), 0.5f);
  EXPECT_EQ(p.getString("Title"), "ok");
  for (const char* key : {"Locked3", "Locked4", "Volume", "Name", "Odd", "Two"}) {
    SCOPED_TRACE(key);
    // A dropped entry counts as absent, so reading it later gives the caller's default.
    EXPECT_FALSE(p.hasKey(key));
    EXPECT_TRUE(log.contains(sp::LogLevel::Error, std::string("Preference ") + key + " = "));
  }
  EXPECT_EQ(p.getInt("Locked3", 0), 0);
  // Nothing the player had is lost: the file as it was stays beside.
  EXPECT_EQ(*sp::files::readText(path() + ".corrupt"), text);
  // Loading alone does not rewrite the preference file, even after entries were dropped.
  EXPECT_EQ(*sp::files::readText(path()), text);
}

TEST_F(PrefsFile, AFileThatDoesNotReadIsKeptAndASecondIncidentKeepsTheFirst) {
  // The first text is not valid JSON; the second is, but it is an array where an object is
  // expected. Both leave the preferences empty.
  for (const char* bad : {"{ torn", "[1, 2]"}) {
    ASSERT_TRUE(sp::files::writeAtomic(path(), std::string(bad)));
    sp::Prefs p;
    p.load(path());
    EXPECT_TRUE(p.values().empty());
  }
  // The newest bad file takes the plain suffix, and the one kept before it is found under
  // ".corrupt.1".
  EXPECT_EQ(*sp::files::readText(path() + ".corrupt"), "[1, 2]");
  EXPECT_EQ(*sp::files::readText(path() + ".corrupt.1"), "{ torn");
}

// The file's layout number: an older file is read whole and rewritten in this layout at start;
// a current one is left as it is; a newer build's number is kept; a broken number reads as the
// oldest layout with the file kept beside.
class PrefsLayout : public sptest::EngineTest {
 protected:
  std::string path() const { return dir->file("prefs.json"); }
  nlohmann::json onDisk() const {
    return nlohmann::json::parse(sp::files::readText(path()).value_or("null"), nullptr, false);
  }
};

TEST_F(PrefsLayout, OlderLayoutsAreReadAndRewrittenCurrentAndNewerOnesKeptAsTheyAre) {
  struct Case {
    const char* name;
    const char* layoutEntry;  // the file's prefsLayout entry, or none
    int readAs;               // loadedLayout()
    int writtenAs;            // the number on disk after a save
    bool rewrittenAtStart;
    bool keptBeside;  // a .corrupt copy of the file as it was
  };
  const Case cases[] = {
      {"layout 1 (no number)", nullptr, 1, 2, true, false},
      {"current", R"({"int": 2})", 2, 2, false, false},
      {"newer build", R"({"int": 7})", 7, 7, false, false},
      {"number as text", R"({"text": "2"})", 1, 2, true, true},
      {"negative", R"({"int": -3})", 1, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    sp::files::removeFile(path() + ".corrupt");
    std::string text = R"({"Coins": {"int": 4}, "Volume": {"float": 0.5}, "Name": {"text": "Al")";
    text += c.layoutEntry ? std::string(R"(}, "prefsLayout": )") + c.layoutEntry + "}" : "}}";
    ASSERT_TRUE(sp::files::writeAtomic(path(), text));
    makeEngine();
    sp::Prefs& p = engine->prefs();
    EXPECT_EQ(p.loadedLayout(), c.readAs);
    // Every entry the player had, and the layout number is not one of them.
    EXPECT_EQ(p.getInt("Coins"), 4);
    EXPECT_FLOAT_EQ(p.getFloat("Volume"), 0.5f);
    EXPECT_EQ(p.getString("Name"), "Al");
    EXPECT_FALSE(p.hasKey(sp::Prefs::kLayoutKey));
    EXPECT_EQ(p.values().size(), 3u);
    if (c.rewrittenAtStart) {
      EXPECT_EQ(onDisk()["prefsLayout"], nlohmann::json({{"int", c.writtenAs}})) << onDisk();
      EXPECT_EQ(onDisk()["Coins"], nlohmann::json({{"int", 4}}));
      EXPECT_TRUE(log->contains(sp::LogLevel::Info, "Preferences of layout 1 read; rewritten"));
    } else {
      EXPECT_EQ(*sp::files::readText(path()), text);
    }
    EXPECT_EQ(sp::files::exists(path() + ".corrupt"), c.keptBeside);
    p.setInt(sp::Prefs::kLayoutKey, 1);  // not a preference: ignored
    p.setInt("Coins", 5);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(onDisk()["prefsLayout"], nlohmann::json({{"int", c.writtenAs}})) << onDisk();
    EXPECT_EQ(onDisk()["Coins"], nlohmann::json({{"int", 5}}));
  }
  EXPECT_TRUE(log->contains(sp::LogLevel::Warning, "Preference file of layout 7"));
}

}  // namespace
