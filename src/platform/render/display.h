#pragma once
// The windowed backend of a run: the window, the drawing of the scene and the widgets, the
// window's input source, the sound output and the F1/F3 overlays. The run loop (src/app)
// drives it once per frame: pumpEvents, the engine's frame, draw, present.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/math.h"
#include "platform/render/controls.h"
#include "platform/render/resolution_scale.h"
#include "platform/render/window.h"

namespace sp {
class Engine;
class SceneObject;
}  // namespace sp

namespace sp::render {

class SceneRenderer;
class UiPainter;
class WindowInput;
class AudioOutput;
struct RenderStats;

struct OverlayStats {
  double fps = 0.0;
  double frameMs = 0.0;
  double updateMs = 0.0;
  double drawMs = 0.0;
};

class Display {
 public:
  // Controller mappings read on top of SDL's database, from the data folder and the saves.
  static constexpr const char* kControllerMappings = "gamecontrollerdb.txt";
  explicit Display(Engine& engine);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window and everything drawn in it; adds the window's input source to the
  // engine's input and opens the sound output (silence is no failure).
  bool open(const WindowConfig& config, std::string& error);
  void close();

  // Takes the window's events, each to eventHook when one is set (a recorder, a watched
  // replay), else to route().
  void pumpEvents();
  // Quit, minimise/restore and the focus (the application's pause), resizes, the overlay and
  // full-screen keys; the rest goes to the input.
  void route(const WindowEvent& e);
  std::function<void(const WindowEvent&)> eventHook;
  // route() without a window: a replay of a window's run feeds its events the same way.
  void attachWithoutWindow(int width, int height);
  // A line at the bottom of the window for a few seconds; drawn over everything, not a widget.
  void showNotice(std::string text, double seconds = 4.0);
  // Draws the frame into the back buffer.
  void draw();
  // The back buffer of the last draw as a PNG.
  bool screenshot(const std::string& path);
  void present();
  // The 3D view's resolution scale; the run loop hands it each real frame's duration.
  ResolutionScale& resolution() { return resolution_; }

  Window& window() { return window_; }
  bool minimized() const { return minimized_; }
  // Paused because another window has the focus (setting "window.pauseOnFocusLoss", on by
  // default); the run loop draws but does not advance the game.
  bool focusPaused() const { return focusPaused_; }
  void toggleFullscreen();
  bool audioOpen() const;
  const RenderStats& renderStats() const;

  // Keeps what the last frame drew for the "render" section of the state dump.
  void recordFrames(bool on);

  bool helpVisible = false;  // F1
  bool fpsVisible = false;   // F3
  OverlayStats overlayStats;

 private:
  void drawOverlays();

  Engine& engine_;
  Window window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<AudioOutput> audio_;
  Controls controls_;
  WindowInput* input_ = nullptr;  // owned by the engine's input
  bool minimized_ = false;
  bool focusPaused_ = false;
  int height_ = 0;  // the window's, for the input's y-up pixels
  std::string notice_;
  double noticeUntil_ = 0.0;
  // What the last frame's overlays showed, for the state dump.
  std::pair<std::string, std::vector<std::pair<std::string, std::string>>> helpShown_;
  SceneObject* padFocusShown_ = nullptr;
  SceneObject* hoverShown_ = nullptr;
  Vec4 helpBox_{0.f};       // left, top, right, bottom in window pixels
  float helpWidest_ = 0.f;  // the right end of the help's longest line
  bool altHeld_ = false;
  // Paused by the window (minimised or unfocused): the application's pause, once.
  void setWindowPause(bool& flag, bool on);
  // The window's place and size on the desktop (the state dump's "place").
  nlohmann::json place() const;
  // The F1 help's controller rows, named for the connected controller.
  std::vector<std::pair<std::string, std::string>> padHelp() const;
  ResolutionScale resolution_;
  struct Gathered;
  std::unique_ptr<Gathered> view_;
  struct Record;
  std::shared_ptr<Record> record_;
};

}  // namespace sp::render
