/*
 * Builds a test engine with the game's real scenes and steps it until "MainMenu" is active;
 * launch() has to run first, because scene() and both run loops work on the engine it makes.
 */
#include "launch_fixture.h"

#include <thread>

#include "platform/io/files.h"
#include "scenes/scene_list.h"

namespace sptest {

void LaunchTest::launch(sp::EngineConfig config) {
  makeEngine(config);
  scenes::registerGameScenes(*engine);
  engine->loadSceneNow(0);
}

int LaunchTest::runToMenu(int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (scene() == "MainMenu") return static_cast<int>(engine->time().frameCount());
    engine->frame();
  }
  // The loop looks at the scene before each step, so a menu reached by the very last frame is seen
  // only by this second look.
  return scene() == "MainMenu" ? static_cast<int>(engine->time().frameCount()) : -1;
}

int LaunchTest::runToMenuWithDownloads(std::chrono::seconds budget) {
  auto until = std::chrono::steady_clock::now() + budget;
  while (scene() != "MainMenu" && std::chrono::steady_clock::now() < until) {
    engine->frame();
    std::this_thread::yield();  // a loopback server answers in real time
  }
  return scene() == "MainMenu" ? static_cast<int>(engine->time().frameCount()) : -1;
}

std::string LaunchTest::scene() const {
  return engine->activeScene() ? engine->activeScene()->name() : "";
}

std::string LaunchTest::shippedGameState() {
  return *sp::files::readText(sp::files::join(sourceDataDir(), "GameStateData.plist"));
}

}  // namespace sptest
