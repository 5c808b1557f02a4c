#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context. Backend state is private.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // Where the window's top-left corner goes on the desktop; unset (or off every screen):
  // centred.
  std::optional<int> x, y;
  // Files of controller mappings, one a line in the mapping database's form, read on top of
  // SDL's own database (a missing file is skipped).
  std::vector<std::string> controllerMappings;
};

// How the connected controller names its buttons.
enum class PadFamily;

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
  bool fullscreen() const;
  // Full screen at the desktop's size, or back to the window as it was.
  void setFullscreen(bool on);
  // The window's place and size in desktop units, as it is when not full screen.
  void placement(int& x, int& y, int& w, int& h) const;
  // The first connected controller's family and name (Xbox-style, "" without one).
  PadFamily padFamily() const;
  std::string padName() const;
  // The controller mapping database's entry for a device GUID (its text form), "" if none.
  static std::string controllerMapping(const std::string& guid);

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
