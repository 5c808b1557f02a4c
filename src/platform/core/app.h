#pragma once
// Application services game code can reach: quit, pause, opening an address, the package
// identifier and the development-build flag.
#include <functional>
#include <string>
#include <vector>

namespace sp {

class Engine;

class App {
 public:
  explicit App(Engine& engine) : engine_(engine) {}

  // The normal quit path: quit hooks, preference save and teardown at the end of the frame;
  // the process then exits with `status`. The first request's status stands: a run that
  // already decided how it ends is not rewritten by a later request in the same frame.
  // Main thread only (a signal handler sets a flag that the run loop turns into a request).
  void requestQuit(int status = 0);
  bool quitRequested() const { return quitRequested_; }
  // The status of the first quit request (0 when none was made).
  int exitStatus() const { return exitStatus_; }
  // A failure the run shows but does not end on (a window stays open on it until the player
  // closes it): every later quit that asks for status 0 ends with this one instead.
  void setFailureStatus(int status) { failureStatus_ = status; }

  // Runs every active component's onApplicationPause and saves the preferences on pause.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  struct OpenRequest {
    std::string address;
    bool opened;  // handed to the desktop
    bool allowed;
  };
  // Records every request. Only http, https, mailto and the store's own scheme (setting
  // "store.scheme") are allowed; a windowed run hands an allowed address to the desktop as one
  // argument, never through a shell. Headless runs open nothing.
  bool openAddress(const std::string& address);
  const std::vector<OpenRequest>& openRequests() const { return opened_; }
  void setOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  // Full screen or a window. A windowed run installs the switch its own key (F11) uses; with
  // none (headless) the choice is only remembered.
  void setFullscreenSwitch(std::function<void(bool)> fn) { fullscreenSwitch_ = std::move(fn); }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window changed by itself (its own key): remembered, nothing switched.
  void noteFullscreen(bool on) { fullscreen_ = on; }
  static bool isAllowedAddress(const std::string& address, const std::string& storeScheme);

  std::string packageIdentifier() const;
  static bool isDevelopmentBuild();

 private:
  Engine& engine_;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
  int failureStatus_ = 0;
  bool paused_ = false;
  std::vector<OpenRequest> opened_;
  std::function<bool(const std::string&)> opener_;
  std::function<void(bool)> fullscreenSwitch_;
  bool fullscreen_ = false;
};

// Hands an address to the desktop's opener (xdg-open) as a single argument.
bool openWithDesktop(const std::string& address);

}  // namespace sp
