#pragma once
// The game's real scenes on a fresh persistent folder, stepped frame by frame.
#include <chrono>
#include <string>

#include "career/global_data_handler.h"
#include "career/global_game_manager.h"
#include "menus/main/splash_script.h"
#include "test_support.h"

namespace sptest {

// The documented counts of the start, in headless frames of 1/60 s.
struct LaunchCounts {
  // The consent component asks at its first frame for "LoadNextScene" 0.5 s later; the call
  // runs in frame 31 and the splash replaces the first scene at the end of it.
  static constexpr int kConsentFrame = 31;
  // The splash starts (and starts the loading run) in the next frame.
  static constexpr int kSplashStart = kConsentFrame + 1;
  // Loading frames: the first-run copy (1), the state parse (1), cars, robots, levels (3),
  // one more (1); then isReady.
  static constexpr int pipelineFrames(bool firstRun) { return firstRun ? 6 : 5; }
  static constexpr int kReadyWait = 300;  // 5 s
  // The splash resumes in the frame after the run ends, shows its second line for 1 s,
  // then asks for the menu in the background: built one frame later, active at the end of
  // the frame after that.
  static constexpr int kSecondLine = 1;
  static constexpr int kSecondLineWait = 60;
  static constexpr int kBackgroundLoad = 2;
  static int readyFrame(bool firstRun) { return kSplashStart + pipelineFrames(firstRun); }
  static int runEndFrame(bool firstRun) { return readyFrame(firstRun) + kReadyWait; }
  static int menuRequestFrame(bool firstRun) {
    return runEndFrame(firstRun) + kSecondLine + kSecondLineWait;
  }
  // The frame at whose end "MainMenu" becomes the active scene.
  static int menuActiveFrame(bool firstRun) { return menuRequestFrame(firstRun) + kBackgroundLoad; }
};

class LaunchTest : public EngineTest {
 protected:
  // A fresh engine on the same persistent folder with the game's build list, first scene
  // loaded.
  void launch(sp::EngineConfig config = {});
  // Steps until "MainMenu" is active (or `maxFrames`); returns the frame count then, or -1.
  int runToMenu(int maxFrames = 2000);
  // The same, for runs whose files come from a server: bounded by wall-clock time.
  int runToMenuWithDownloads(std::chrono::seconds budget = std::chrono::seconds(20));
  std::string scene() const;
  GlobalDataHandler* handler() const { return GlobalDataHandler::Instance(); }
  std::string persistentFile(const std::string& name) const { return dir->file(name); }
  static std::string shippedGameState();
};

}  // namespace sptest
