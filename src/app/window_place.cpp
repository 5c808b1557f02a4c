#include "app/window_place.h"

#include "menus/main/settings_panel.h"
#include "platform/core/engine.h"

namespace app {

namespace {
constexpr int kLargest = 16384;  // pixels; a bigger kept size is a damaged value
}

void restoreWindowPlace(sp::Engine& engine, const Options& o, sp::render::WindowConfig& wc) {
  if (!o.screenshot.empty()) return;
  const sp::Prefs& p = engine.prefs();
  if (!o.windowGiven && p.hasKey("window.width") && p.hasKey("window.height")) {
    int w = p.getInt("window.width"), h = p.getInt("window.height");
    if (w >= 64 && h >= 64 && w <= kLargest && h <= kLargest) {
      wc.width = w;
      wc.height = h;
    } else {
      sp::log::warn("Kept window size ", w, "x", h, " is out of range; the default stands");
    }
  }
  if (p.hasKey("window.x") && p.hasKey("window.y")) {
    wc.x = p.getInt("window.x");
    wc.y = p.getInt("window.y");
  }
  // The settings screen's choice and F11's are one (the screen reads it again at start).
  if (!o.fullscreen) wc.fullscreen = p.getInt(SettingsPanel::kFullScreen, 0) == 1;
}

void keepWindowPlace(sp::Engine& engine, const Options& o, const sp::render::Window& window) {
  if (!o.screenshot.empty() || !window.isOpen()) return;
  int x, y, w, h;
  window.placement(x, y, w, h);
  if (w <= 0 || h <= 0) return;
  sp::Prefs& p = engine.prefs();
  p.setInt("window.x", x);
  p.setInt("window.y", y);
  p.setInt("window.width", w);
  p.setInt("window.height", h);
  p.setInt(SettingsPanel::kFullScreen, window.fullscreen() ? 1 : 0);
  // The run may have torn the game down (and saved) already; this comes after.
  if (!p.save()) sp::log::error("Cannot keep the window's place in ", p.path());
}

}  // namespace app
