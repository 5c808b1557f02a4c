/*
 * Checks engine services through the engine that sptest::EngineTest sets up: stored preferences,
 * atomic file writes, settings overrides, opening of addresses, random ranges and name hashes. The
 * preference tests depend on order: the old engine is shut down or reset first, and makeEngine()
 * then builds one that reads the same file again. Failures are checked through return values and,
 * for the torn file, through the captured log.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "test_support.h"

namespace {

using Services = sptest::EngineTest;

TEST_F(Services, PreferencesPersistAcrossRunsAndKeepTheirKind) {
  auto& p = engine->prefs();
  p.setInt("Coins", 250);
  p.setFloat("Volume", 0.5f);
  p.setString("GameState", "{\"a\":1}");
  EXPECT_EQ(p.getFloat("Coins", -1.f), -1.f);  // stored as int: reads as the default
  EXPECT_EQ(p.getString("Coins", "none"), "none");
  // p belongs to the engine that makeEngine() replaces, so the values are read back through a new
  // reference.
  engine->shutdown();
  makeEngine();
  auto& q = engine->prefs();
  EXPECT_EQ(q.getInt("Coins"), 250);
  EXPECT_FLOAT_EQ(q.getFloat("Volume"), 0.5f);
  EXPECT_EQ(q.getString("GameState"), "{\"a\":1}");
  q.deleteKey("Coins");
  EXPECT_FALSE(q.hasKey("Coins"));
  q.deleteAll();
  EXPECT_FALSE(q.hasKey("Volume"));
  ASSERT_TRUE(q.save());
  makeEngine();
  EXPECT_FALSE(engine->prefs().hasKey("GameState"));
}

TEST_F(Services, TornPreferenceFileStartsEmptyAndIsKeptAside) {
  // The engine goes first, so that none is holding preferences for this file while the torn text
  // is planted.
  engine.reset();
  ASSERT_TRUE(
      sp::files::writeAtomic(dir->file("prefs.json"), std::string("{\"Coins\": {\"int\": 4")));
  makeEngine();
  EXPECT_FALSE(engine->prefs().hasKey("Coins"));
  EXPECT_TRUE(log->contains(sp::LogLevel::Error, "Preference file cannot be read"));
  EXPECT_TRUE(sp::files::exists(dir->file("prefs.json.corrupt")));
}

TEST_F(Services, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  std::string f = dir->file("sub/a.bin");
  ASSERT_TRUE(sp::files::writeAtomic(f, std::string("first")));
  ASSERT_TRUE(sp::files::writeAtomic(f, std::string("second")));
  EXPECT_EQ(*sp::files::readText(f), "second");
  // The whole listing is compared, so a temporary left by either write would fail here.
  EXPECT_EQ(sp::files::listFiles(dir->file("sub")), std::vector<std::string>{"a.bin"});
  // /proc does not let ordinary files be created, so the write must report failure through its
  // result.
  EXPECT_FALSE(sp::files::writeAtomic("/proc/definitely/not/here", std::string("x")));
}

TEST_F(Services, SettingsOverridesParseJsonOrText) {
  auto& s = engine->settings();
  EXPECT_EQ(s.getString("app.packageIdentifier"), "com.steelpatrol.game");
  // 12 and true parse as JSON and read back as a number and a flag; an address is not JSON and is
  // kept whole as text.
  ASSERT_TRUE(s.applyOverride("web.timeoutSeconds=12"));
  ASSERT_TRUE(s.applyOverride("server=http://127.0.0.1:8080/x"));
  ASSERT_TRUE(s.applyOverride("flag=true"));
  EXPECT_EQ(s.getInt("web.timeoutSeconds"), 12);
  EXPECT_EQ(s.getString("server"), "http://127.0.0.1:8080/x");
  EXPECT_TRUE(s.getBool("flag"));
  EXPECT_FALSE(s.applyOverride("novalue"));
}

TEST_F(Services, OpenAddressRecordsEveryRequestAndAllowsOnlyKnownSchemes) {
  struct Case {
    const char* address;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"mailto:team@example.org", true},
      {"market://details?id=com.x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:/broken", false},
      {"https://a\nb", false},
      {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(engine->app().openAddress(c.address), c.allowed) << c.address;
  // Refused addresses are recorded too: four allowed and five refused make nine requests.
  EXPECT_EQ(engine->app().openRequests().size(), std::size(cases));
  for (auto& r : engine->app().openRequests()) EXPECT_FALSE(r.opened);  // headless opens nothing
}

TEST_F(Services, RandomRangesFollowTheirEdgeRules) {
  sp::Random r(42);
  for (int i = 0; i < 1000; ++i) {
    // The integer form leaves out its upper bound, so this gives 3, 4 or 5; the float form may
    // reach its own.
    int v = r.range(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
    float f = r.range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
    EXPECT_LE(glm::length(r.insideUnitSphere()), 1.f);
  }
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(7, 2), 7);
  sp::Random a(9), b(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(NameHash, IsStableAndDistinct) {
  static_assert(sp::nameHash("FIRE") == sp::nameHash("FIRE"));
  EXPECT_NE(sp::nameHash("FIRE"), sp::nameHash("IDLE"));
  // 2166136261 is above the largest signed 32-bit value, so the cast wraps it to -2128831035.
  EXPECT_EQ(sp::nameHash(""), static_cast<std::int32_t>(2166136261u));
}

}  // namespace
