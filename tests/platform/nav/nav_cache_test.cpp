#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/io/files.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "test_support.h"

using namespace sp;

namespace {

void box(Scene& s, const std::string& name, const Vec3& pos, const Vec3& size) {
  auto& o = s.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<BoxCollider>(size);
}

// Ground 40 × 40 with one block; `blockX` moves the block (another city).
std::function<void(Scene&)> city(float blockX = 0.f) {
  return [blockX](Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {40, 1, 40});
    box(s, "Block", {blockX, 2, 0}, {10, 4, 10});
  };
}

class NavCacheTest : public sptest::EngineTest {
 protected:
  Navigation& nav() { return Navigation::of(*engine); }
  std::vector<std::string> cacheFiles() { return files::listFiles(nav().cache().folder()); }
};

TEST_F(NavCacheTest, TheKeyFollowsTheGeometryAndTheSettings) {
  loadTestScene(city());
  NavMeshBuildSettings s;
  const std::uint64_t base = navMeshKey(nav().sceneGeometry(), s);
  EXPECT_EQ(navMeshKey(nav().sceneGeometry(), s), base);
  NavMeshBuildSettings radius = s;
  radius.agentRadius += 0.1f;
  NavMeshBuildSettings cell = s;
  cell.cellSize = 0.5f;
  NavMeshBuildSettings mask = s;
  mask.layerMask = 1;
  for (const auto& changed : {radius, cell, mask})
    EXPECT_NE(navMeshKey(nav().sceneGeometry(), changed), base);
  loadTestScene(city(3.f));
  EXPECT_NE(navMeshKey(nav().sceneGeometry(), s), base);
}

// Built once; the same city again keeps it; a new run takes it from the file; another city
// or other settings build again.
TEST_F(NavCacheTest, ACityIsBuiltOnceAndKeptForLaterLoads) {
  using P = Navigation::Prepared;
  NavMeshBuildSettings s;
  loadTestScene(city());
  EXPECT_EQ(nav().prepareFromScene(s, false), P::Built);
  ASSERT_TRUE(nav().hasMesh());
  ASSERT_EQ(cacheFiles().size(), 1u);
  Vec3 built;
  ASSERT_TRUE(nav().samplePosition({0, 0, 8}, 3.f, built));

  loadTestScene(city());  // a retry
  EXPECT_EQ(nav().prepareFromScene(s, false), P::Kept);

  loadTestScene(city(8.f));  // the next level, another city
  EXPECT_EQ(nav().prepareFromScene(s, false), P::Built);
  loadTestScene(city());  // back: from memory
  EXPECT_EQ(nav().prepareFromScene(s, false), P::Cached);

  makeEngine();  // a later run, same persistent folder
  loadTestScene(city());
  EXPECT_EQ(nav().prepareFromScene(s, false), P::Cached);
  Vec3 cached;
  ASSERT_TRUE(nav().samplePosition({0, 0, 8}, 3.f, cached));
  EXPECT_EQ(cached, built);
  EXPECT_FLOAT_EQ(nav().mesh()->settings().cellSize, s.cellSize);

  NavMeshBuildSettings other = s;
  other.agentRadius = 1.f;
  EXPECT_EQ(nav().prepareFromScene(other, false), P::Built);
  EXPECT_EQ(cacheFiles().size(), 3u);
}

// A damaged file is never trusted: logged, removed, built again and rewritten whole.
TEST_F(NavCacheTest, ADamagedCacheFileIsRebuilt) {
  using P = Navigation::Prepared;
  NavMeshBuildSettings s;
  loadTestScene(city());
  ASSERT_EQ(nav().prepareFromScene(s, false), P::Built);
  const std::string file = nav().cache().fileFor(navMeshKey(nav().sceneGeometry(), s));
  const std::vector<std::uint8_t> good = *files::readBytes(file);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"torn", [](auto& b) { b.resize(b.size() / 2); }},
      {"one byte changed", [](auto& b) { b[b.size() - 100] ^= 0x40; }},
      {"header only", [](auto& b) { b.resize(32); }},
      {"empty", [](auto& b) { b.clear(); }},
      {"another key's file", [](auto& b) { b[8] ^= 1; }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    ASSERT_TRUE(files::writeAtomic(file, bad));
    makeEngine();
    loadTestScene(city());
    EXPECT_EQ(nav().prepareFromScene(s, false), P::Built) << c.what;
    EXPECT_TRUE(log->contains("is damaged")) << c.what;
    EXPECT_TRUE(nav().hasMesh()) << c.what;
    EXPECT_EQ(*files::readBytes(file), good) << c.what << ": written again whole";
  }
}

// In the background the level goes on without the mesh; it arrives at a later frame, and
// the cache has it for the next time.
TEST_F(NavCacheTest, ABackgroundBuildArrivesAtALaterFrame) {
  using P = Navigation::Prepared;
  NavMeshBuildSettings s;
  loadTestScene(city());
  int ready = 0;
  bool readyOk = false;
  int id = nav().meshReady.add([&](bool ok) {
    ++ready;
    readyOk = ok;
  });
  ASSERT_EQ(nav().prepareFromScene(s, true), P::Building);
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_TRUE(nav().building());
  for (int i = 0; i < 600 && nav().building(); ++i) {
    engine->frame();
    if (nav().building()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(nav().building());
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(readyOk);
  EXPECT_TRUE(nav().hasMesh());
  EXPECT_EQ(cacheFiles().size(), 1u);
  nav().meshReady.remove(id);

  // Left before it ended: no mesh adopted for the level gone, but the cache keeps it.
  loadTestScene(city(8.f));
  ASSERT_EQ(nav().prepareFromScene(s, true), P::Building);
  nav().clear();
  nav().finishBuilding();
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_EQ(cacheFiles().size(), 2u);
  EXPECT_EQ(nav().prepareFromScene(s, true), P::Cached);
}

}  // namespace
