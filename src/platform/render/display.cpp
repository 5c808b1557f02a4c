#include "platform/render/display.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/render/help_layout.h"
#if SP_RENDER_WIDGETS
#include "platform/input/input.h"
#endif
#include "platform/render/audio_output.h"
#include "platform/render/gather.h"
#include "platform/render/pad_labels.h"
#if SP_RENDER_MINIMAP
#include "platform/render/minimap_draw.h"
#endif
#include "platform/render/scene_renderer.h"
#include "platform/render/ui_painter.h"
#if SP_RENDER_WIDGETS
#include "platform/core/state_dump.h"
#include "platform/render/widgets_draw.h"
#include "platform/render/window_input.h"
#include "platform/ui/ui_system.h"
#endif

namespace sp::render {

// Held by pointer so the header needs no scene types. The same view is kept between frames and
// refilled by each draw.
struct Display::Gathered {
  SceneView view;
};

// Shared with the dump section, which outlives the display: the state is dumped at exit.
struct Display::Record {
  bool on = false;
  int width = 0, height = 0;
  std::int64_t frame = 0;
  bool camera = false;
  RenderStats stats;
  std::string renderer;
  bool audio = false;
#if SP_RENDER_WIDGETS
  std::vector<DrawnWidget> widgets;
#endif
  nlohmann::json overlays = nlohmann::json::object();
  nlohmann::json json() const {
    nlohmann::json out = {{"window", {width, height}}, {"frame", frame},
                          {"renderer", renderer},      {"audio", audio},
                          {"camera", camera},          {"items", stats.items},
                          {"drawn", stats.drawn},      {"triangles", stats.triangles},
                          {"scale", stats.scale},      {"drawCalls", stats.drawCalls},
                          {"overlays", overlays}};
#if SP_RENDER_WIDGETS
    nlohmann::json list = nlohmann::json::array();
    for (const auto& w : widgets) {
      nlohmann::json j = {{"path", w.path},
                          {"kind", w.kind},
                          {"rect", {w.rect.x, w.rect.y, w.rect.z, w.rect.w}},
                          {"color", {w.colour.r, w.colour.g, w.colour.b, w.colour.a}}};
      if (w.kind == "image") j["fill"] = w.fill;
      if (w.kind == "text") j["text"] = w.text;
      list.push_back(std::move(j));
    }
    out["widgets"] = std::move(list);
#endif
    return out;
  }
};

// Nothing is opened yet, but the record already exists, so recording can be switched on before
// open.
Display::Display(Engine& engine)
    : engine_(engine), view_(std::make_unique<Gathered>()), record_(std::make_shared<Record>()) {}

void Display::recordFrames(bool on) {
  record_->on = on;
  if (!on) return;
  std::shared_ptr<Record> r = record_;
  engine_.stateDump().addSection("render", [r] { return r->json(); });
}

Display::~Display() {
  close();
}

bool Display::open(const WindowConfig& given, std::string& error) {
  // Controller mappings shipped with the game, then the player's own.
  WindowConfig config = given;
  for (const std::string& path : {engine_.paths().dataFile(kControllerMappings),
                                  engine_.paths().persistentFile(kControllerMappings)})
    config.controllerMappings.push_back(path);
  if (!window_.open(config, error)) return false;
  renderer_ = std::make_unique<SceneRenderer>();
  painter_ = std::make_unique<UiPainter>();
  if (!renderer_->init(error) || !painter_->init(error)) {
    close();
    return false;
  }
  sp::log::info("Window ", window_.width(), "x", window_.height(), ", ", window_.rendererName());
  controls_ = loadControls(engine_.paths().dataFile("controls.json"));
  resolution_.configure(engine_.settings().getString("render.scale", "auto"),
                        engine_.settings().getDouble("render.frameBudgetMs", 1000.0 / 60.0));
#if SP_RENDER_WIDGETS
  UiSystem::of(engine_).setScreenSize(float(window_.width()), float(window_.height()));
  // Taps on rich-text links find their words with the widths the labels are drawn with.
  UiSystem::of(engine_).measureText = [p = painter_.get()](float size, std::string_view text) {
    return p->measure(size, false, text).x;
  };
  input_ = &WindowInput::of(engine_);
#endif
  height_ = window_.height();
  audio_ = std::make_unique<AudioOutput>();
  audio_->open(AudioSystem::of(engine_).sharedMixer());
  return true;
}

// Order matters: sound stops first, the hooks held by the engine are removed next, and the painter
// and renderer are destroyed while their window is still open. A second call finds the owned parts
// already null.
void Display::close() {
  if (audio_) audio_->close();
  audio_.reset();
#if SP_RENDER_WIDGETS
  // The callback holds a raw painter pointer, so it has to go before the painter is freed, or the
  // next text measurement would use freed memory.
  if (UiSystem* ui = engine_.system<UiSystem>()) ui->measureText = nullptr;
  if (input_) {
    if (Input* in = engine_.system<Input>()) in->removeSource(*input_);
    input_ = nullptr;
  }
#endif
  painter_.reset();
  renderer_.reset();
  window_.close();
}

bool Display::audioOpen() const {
  return audio_ && audio_->isOpen();
}

// The result is a reference, so the fallback used before open and after close has to be static.
const RenderStats& Display::renderStats() const {
  static const RenderStats none;
  return renderer_ ? renderer_->stats() : none;
}

void Display::pumpEvents() {
  window_.pollEvents([&](const WindowEvent& e) {
    if (eventHook)
      eventHook(e);
    else
      route(e);
  });
}

void Display::attachWithoutWindow(int width, int height) {
  height_ = height;
#if SP_RENDER_WIDGETS
  UiSystem::of(engine_).setScreenSize(float(width), float(height));
  input_ = &WindowInput::of(engine_);
#endif
}

void Display::showNotice(std::string text, double seconds) {
  notice_ = std::move(text);
  noticeUntil_ = Window::seconds() + seconds;
}

void Display::route(const WindowEvent& e) {
  {
    const int h = height_;
    using T = WindowEvent::Type;
    switch (e.type) {
      case T::Quit:
        engine_.app().requestQuit();
        return;
      case T::Minimized:
        setWindowPause(minimized_, true);
        return;
      case T::Restored:
        setWindowPause(minimized_, false);
        return;
      case T::FocusLost:
        if (engine_.settings().getBool("window.pauseOnFocusLoss", true))
          setWindowPause(focusPaused_, true);
        altHeld_ = false;
        break;  // the input lets go of held keys
      case T::FocusGained:
        setWindowPause(focusPaused_, false);
        break;
      case T::Resized:
#if SP_RENDER_WIDGETS
        if (e.width > 0 && e.height > 0)
          UiSystem::of(engine_).setScreenSize(float(e.width), float(e.height));
#endif
        height_ = e.height;
        return;
      case T::KeyDown:
        if (e.key == Key::F1 && !e.repeat) helpVisible = !helpVisible;
        if (e.key == Key::F3 && !e.repeat) fpsVisible = !fpsVisible;
        if (e.key == Key::LeftAlt || e.key == Key::RightAlt) altHeld_ = true;
        if ((e.key == Key::F11 || (e.key == Key::Enter && altHeld_)) && !e.repeat) {
          if (renderer_) toggleFullscreen();
          return;  // Alt+Return is no Return for the game
        }
        break;
      case T::KeyUp:
        if (e.key == Key::LeftAlt || e.key == Key::RightAlt) altHeld_ = false;
        if (e.key == Key::Enter && altHeld_) return;
        break;
      default:
        break;
    }
#if SP_RENDER_WIDGETS
    if (input_) input_->handle(e, h);
#endif
  }
}

void Display::setWindowPause(bool& flag, bool on) {
  if (flag == on) return;
  bool was = minimized_ || focusPaused_;
  flag = on;
  bool now = minimized_ || focusPaused_;
  if (was != now) engine_.app().setPaused(now);
}

void Display::toggleFullscreen() {
  window_.setFullscreen(!window_.fullscreen());
  engine_.app().noteFullscreen(window_.fullscreen());
}

nlohmann::json Display::place() const {
  int x, y, w, h;
  window_.placement(x, y, w, h);
  return {x, y, w, h};
}

std::vector<std::pair<std::string, std::string>> Display::padHelp() const {
  return padHelpRows(controls_, window_.padFamily());
}

void Display::draw() {
  if (!renderer_) return;
  int w = window_.width(), h = window_.height();
  gatherSceneView(engine_, view_->view);
  renderer_->draw(view_->view, w, h, resolution_.scale());
  painter_->begin(w, h);
#if SP_RENDER_WIDGETS
  drawWidgets(engine_, *painter_, *renderer_, w, h, record_->on ? &record_->widgets : nullptr);
#endif
#if SP_RENDER_MINIMAP
  drawMinimaps(engine_, *painter_, w, h);
#endif
  drawOverlays();
  painter_->end();
  if (record_->on) {
    record_->width = w;
    record_->height = h;
    record_->frame = engine_.time().frameCount();
    record_->camera = view_->view.hasCamera;
    record_->stats = renderer_->stats();
    record_->renderer = window_.rendererName();
    record_->audio = audioOpen();
    nlohmann::json help;
    if (helpVisible)
      help = {{"title", helpShown_.first},
              {"rows", helpShown_.second},
              {"box", {helpBox_.x, helpBox_.y, helpBox_.z, helpBox_.w}},
              {"textRight", helpWidest_}};
    record_->overlays = {
        {"help", help},
        {"padFocus", padFocusShown_ ? nlohmann::json(padFocusShown_->name()) : nlohmann::json()},
        {"hover", hoverShown_ ? nlohmann::json(hoverShown_->name()) : nlohmann::json()},
        {"controller", window_.padName()},
        {"place", place()},
        {"fullscreen", window_.fullscreen()},
        {"focusPaused", focusPaused_}};
  }
}

void Display::drawOverlays() {
  UiPainter& p = *painter_;
  float w = static_cast<float>(window_.width());
  if (fpsVisible) {
    char line[160];
    const RenderStats& st = renderer_->stats();
    std::snprintf(line, sizeof line,
                  "%.0f fps  %.1f ms  (update %.1f, draw %.1f)  %d of %d items  3D at %.0f%%",
                  overlayStats.fps, overlayStats.frameMs, overlayStats.updateMs,
                  overlayStats.drawMs, st.drawn, st.items, st.scale * 100.f);
    Vec2 size = p.measure(18.f, false, line);
    p.rect({w - size.x - 20.f, 8.f}, {w - 8.f, 14.f + size.y}, {0.f, 0.f, 0.f, 0.6f}, 4.f);
    p.text({w - size.x - 14.f, 11.f}, 18.f, false, {0.6f, 1.f, 0.6f, 1.f}, line);
  }
  if (helpVisible) {
    // With a controller connected the help names its buttons; without, the keys.
    std::string title = "Controls";
    std::vector<std::pair<std::string, std::string>> help = controls_.help;
    if (std::string pad = window_.padName(); !pad.empty()) {
      title = "Controls: " + pad + " (" + padFamilyName(window_.padFamily()) + ")";
      help = padHelp();
    }
    helpShown_ = {title, help};
    float h = static_cast<float>(window_.height());
    HelpLayout l = layoutHelp(title, help, w, h, [&p](float size, bool bold, const std::string& t) {
      return p.measure(size, bold, t);
    });
    p.rect(l.topLeft, l.bottomRight, {0.02f, 0.04f, 0.1f, 0.85f}, 8.f);
    p.text(l.titleAt, l.titleSize, true, {1.f, 0.85f, 0.2f, 1.f}, title);
    for (const HelpLine& line : l.lines)
      p.text(line.at, l.size, line.bold,
             line.bold ? Vec4(1.f, 1.f, 1.f, 1.f) : Vec4(0.85f, 0.9f, 1.f, 1.f), line.text);
    helpBox_ = {l.topLeft.x, l.topLeft.y, l.bottomRight.x, l.bottomRight.y};
    helpWidest_ = 0.f;
    for (const HelpLine& line : l.lines)
      helpWidest_ = std::max(helpWidest_, line.at.x + line.width);
  } else {
    helpShown_ = {};
  }
#if SP_RENDER_WIDGETS
  // The menu focus (controller or keyboard): a ring round the button South or Return would
  // press. The mouse: a light wash and a thin ring over the button a click would press.
  padFocusShown_ = nullptr;
  hoverShown_ = nullptr;
  auto ringRound = [&](SceneObject& o, float out, float width, Vec4 colour) {
    auto r = o.getComponent<UiRect>()->canvasRect();
    float h = static_cast<float>(window_.height());
    Vec2 tl{r.x - out, h - (r.y + r.height) - out}, br{r.x + r.width + out, h - r.y + out};
    p.rect(tl, {br.x, tl.y + width}, colour, 0.f);
    p.rect({tl.x, br.y - width}, br, colour, 0.f);
    p.rect(tl, {tl.x + width, br.y}, colour, 0.f);
    p.rect({br.x - width, tl.y}, br, colour, 0.f);
    return std::pair{tl, br};
  };
  if (input_) {
    if (SceneObject* focused = input_->padFocused()) {
      ringRound(*focused, 5.f, 4.f, {1.f, 0.85f, 0.2f, 0.95f});
      padFocusShown_ = focused;
    } else if (SceneObject* hover = input_->hovered()) {
      auto [tl, br] = ringRound(*hover, 0.f, 2.f, {1.f, 1.f, 1.f, 0.8f});
      p.rect(tl, br, {1.f, 1.f, 1.f, 0.16f}, 0.f);
      hoverShown_ = hover;
    }
  }
#endif
  if (focusPaused_) {
    const char* line = "Paused: the window is in the background";
    Vec2 size = p.measure(24.f, true, line);
    float h = static_cast<float>(window_.height());
    Vec2 tl{(w - size.x) * 0.5f - 16.f, h * 0.5f - size.y * 0.5f - 10.f};
    p.rect(tl, tl + size + Vec2(32.f, 20.f), {0.f, 0.f, 0.f, 0.7f}, 6.f);
    p.text(tl + Vec2(16.f, 10.f), 24.f, true, {1.f, 1.f, 1.f, 1.f}, line);
  }
  if (!notice_.empty() && Window::seconds() < noticeUntil_) {
    Vec2 size = p.measure(22.f, true, notice_);
    float h = static_cast<float>(window_.height());
    Vec2 tl{(w - size.x) * 0.5f - 16.f, h - size.y - 48.f};
    p.rect(tl, tl + size + Vec2(32.f, 16.f), {0.f, 0.f, 0.f, 0.75f}, 6.f);
    p.text(tl + Vec2(16.f, 8.f), 22.f, true, {1.f, 0.9f, 0.3f, 1.f}, notice_);
  }
}

// Call it after draw and before present, because the back buffer's contents cannot be relied on
// after a swap.
bool Display::screenshot(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!window_.readPixels(rgba, w, h)) {
    sp::log::error("Cannot read the window's pixels for ", path);
    return false;
  }
  if (!writePng(path, rgba, w, h)) return false;
  sp::log::info("Screenshot ", path, " (", w, "x", h, ") at frame ", engine_.time().frameCount());
  return true;
}

void Display::present() {
  window_.swap();
}

}  // namespace sp::render
