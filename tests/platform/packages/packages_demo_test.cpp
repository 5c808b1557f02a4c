// The real executable drives the demo car around its block.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/io/files.h"
#include "run_game.h"
#include "test_support.h"

namespace {

// Starts the game as a separate process, so the result is read from its exit status, its output
// and the state file it writes. Distance and end position are needed together: a car that never
// moved would also end near its start, and one that drove off could still cover the perimeter. The
// run may last 150 s, so a game time of at most 121 s shows that it ended early.
TEST(PackagesDemo, DrivesOnceAroundTheBlockAndStopsAtTheStart) {
  sptest::TempDir dir;
  std::string dump = dir.file("state.json");
  sptest::GameRun run =
      sptest::runGame({"--headless", "--scene", "packages-demo", "--seconds", "150",
                       "--persistent-dir", dir.path(), "--dump-state", dump});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Packages demo: drove "), std::string::npos) << run.output;
  auto text = sp::files::readText(dump);
  ASSERT_TRUE(text.has_value());
  auto state = nlohmann::json::parse(*text);
  ASSERT_TRUE(state.contains("packagesDemo")) << state.dump(2);
  const auto& demo = state["packagesDemo"];
  EXPECT_TRUE(demo["finished"].get<bool>());
  EXPECT_GE(demo["distance"].get<float>(), demo["blockPerimeter"].get<float>());
  EXPECT_LE(demo["endDistanceFromStart"].get<float>(), 5.f);
  EXPECT_LE(demo["lapSeconds"].get<float>(), 120.f);
  EXPECT_LE(state["gameTime"].get<double>(), 121.0) << "the run ends by itself after the lap";
}

}  // namespace
