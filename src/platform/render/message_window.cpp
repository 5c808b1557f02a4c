#include "platform/render/message_window.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"

namespace sp::render {

namespace {
// Words onto lines no wider than `width` pixels.
std::vector<std::string> wrap(const UiPainter& p, float size, const std::string& text,
                              float width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto flush = [&] {
    if (word.empty()) return;
    std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && p.measure(size, false, tried).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = tried;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ')
      flush();
    else
      word += c;
  }
  flush();
  if (!line.empty()) lines.push_back(line);
  return lines;
}
}  // namespace

bool showMessageWindow(const std::string& title, const std::string& text,
                       const std::string& screenshot, double seconds) {
  Window window;
  WindowConfig wc;
  wc.title = title;
  wc.width = 640;
  wc.height = 220;
  wc.resizable = false;
  std::string error;
  if (!window.open(wc, error)) {
    log::warn("No message window: ", error);
    return false;
  }
  UiPainter painter;
  if (!painter.init(error)) {
    log::warn("No message window: ", error);
    return false;
  }
  const double end = Window::seconds() + seconds;
  bool done = false;
  bool shot = screenshot.empty();
  while (!done && Window::seconds() < end) {
    window.pollEvents([&](const WindowEvent& e) {
      using T = WindowEvent::Type;
      if (e.type == T::Quit || (e.type == T::KeyDown && !e.repeat) || e.type == T::MouseDown ||
          e.type == T::PadButtonDown)
        done = true;
    });
    const int w = window.width(), h = window.height();
    glViewport(0, 0, w, h);
    glClearColor(0.12f, 0.14f, 0.18f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    painter.begin(w, h);
    const float size = 20.f;
    float y = 30.f;
    for (const auto& l : wrap(painter, size, text, static_cast<float>(w) - 60.f)) {
      painter.text({30.f, y}, size, false, {1.f, 1.f, 1.f, 1.f}, l);
      y += size * 1.4f;
    }
    const Vec2 okMin{static_cast<float>(w) / 2 - 50.f, static_cast<float>(h) - 60.f};
    const Vec2 okMax{okMin.x + 100.f, okMin.y + 36.f};
    painter.rect(okMin, okMax, {0.25f, 0.45f, 0.85f, 1.f}, 6.f);
    const Vec2 okSize = painter.measure(size, true, "OK");
    painter.text({(okMin.x + okMax.x - okSize.x) / 2, (okMin.y + okMax.y - okSize.y) / 2}, size,
                 true, {1.f, 1.f, 1.f, 1.f}, "OK");
    painter.end();
    if (!shot) {
      std::vector<std::uint8_t> rgba;
      int pw = 0, ph = 0;
      shot = true;
      if (window.readPixels(rgba, pw, ph)) writePng(screenshot, rgba, pw, ph);
    }
    window.swap();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  return true;
}

}  // namespace sp::render
