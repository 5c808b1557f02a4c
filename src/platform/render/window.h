#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context. Backend state is private.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/window_event.h"

namespace sp::render {

struct WindowConfig {
  std::string title = "Steel Patrol";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  // tests: never shown
  bool vsync = true;
  bool resizable = true;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when a display answers (the video subsystem starts). Cheap enough to call once.
  static bool displayAvailable();

  bool open(const WindowConfig& config, std::string& error);
  void close();
  bool isOpen() const;

  // Drawable size in pixels.
  int width() const;
  int height() const;
  bool minimized() const;

  // Takes every pending event off the window's queue, in order.
  void pollEvents(const std::function<void(const WindowEvent&)>& sink);
  // Puts an event on the window's own queue, as the desktop would (tests, automation).
  void pushEvent(const WindowEvent& e);
  void swap();
  // Waits until every drawing command given so far is done (benchmarks).
  void finish();
  // The back buffer as RGBA8, row 0 at the top.
  bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const;
  std::string rendererName() const;
  // Seconds since the window system started, from a monotonic clock.
  static double seconds();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// PNG of RGBA8 pixels (row 0 at the top). Returns false with a log line when it cannot write.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h);

}  // namespace sp::render
