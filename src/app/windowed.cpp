#include "app/windowed.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

#include "app/budget.h"
#include "app/frame_times.h"
#include "app/quit_signals.h"
#include "app/replay/recorder.h"
#include "app/shot_at_quit.h"
#include "app/window_place.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/display.h"
#include "platform/render/message_window.h"
#include "platform/render/scene_renderer.h"

namespace app {

namespace {
// The first frames build shaders and upload textures; they would skew the averages.
constexpr long kWarmUpFrames = 10;
constexpr double kLongestFrame = 0.1;  // real seconds; a stall does not jump the game ahead

// Every event the window hands over is recorded as the engine receives it; F9 writes the
// recording so far and names the file on the screen.
void recordEvents(sp::render::Display& display, replay::Recorder& recorder) {
  display.eventHook = [&display, &recorder](const sp::render::WindowEvent& e) {
    recorder.noteWindowEvent(e);
    display.route(e);
    if (e.type == sp::render::WindowEvent::Type::KeyDown && e.key == sp::render::Key::F9 &&
        !e.repeat) {
      std::string path = recorder.writeSnapshot();
      display.showNotice(path.empty() ? "Cannot write the recording (see the log)"
                                      : "Recording saved: " + path);
    }
  };
}

}  // namespace

// Either variable is enough, and one set to an empty string counts as unset. The window library is
// asked only after that.
bool canOpenWindow() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if (!(x && *x) && !(wl && *wl)) return false;
  return sp::render::Window::displayAvailable();
}

bool showStartMessage(const std::string& text, const std::string& screenshot) {
  return sp::render::showMessageWindow("Steel Patrol", text, screenshot);
}

int runWindowed(sp::Engine& engine, const Options& o, TimingReport* report) {
  using sp::render::Window;
  sp::render::Display display(engine);
  sp::render::WindowConfig wc;
  wc.width = o.windowWidth;
  wc.height = o.windowHeight;
  wc.fullscreen = o.fullscreen;
  restoreWindowPlace(engine, o, wc);
  bool fixedFrames = !o.screenshot.empty() && o.frames;
  // Measured or captured frames must not wait for the screen's refresh.
  wc.vsync = !(o.timing || fixedFrames);
  std::string error;
  if (!display.open(wc, error)) {
    sp::log::error("Cannot open the window: ", error);
    return 1;
  }
  display.recordFrames(!o.dumpState.empty());
  // The settings screen's display choice goes through the window's own switch (F11's): a
  // choice stored by an earlier run applies now, and the app follows the window from here.
  if (engine.app().fullscreen() && !display.window().fullscreen())
    display.window().setFullscreen(true);
  engine.app().noteFullscreen(display.window().fullscreen());
  engine.app().setFullscreenSwitch([&display](bool on) { display.window().setFullscreen(on); });
  struct SwitchGone {
    sp::App& app;
    ~SwitchGone() { app.setFullscreenSwitch({}); }
  } switchGone{engine.app()};
  if (auto* recorder = replay::Recorder::of(engine)) {
    recorder->setWindowSize(display.window().width(), display.window().height());
    recordEvents(display, *recorder);
  }
  ShotAtQuit* atQuit = o.screenshot.empty() || o.frames
                           ? nullptr
                           : &engine.addSystem<ShotAtQuit>(display, o.screenshot);
  Budget budget(o);
  double last = Window::seconds();
  double start = 0.0, sumUpdate = 0.0, sumDraw = 0.0, worst = 0.0;
  long measured = 0;
  FrameTimes perScene;
  double fpsWindowStart = last;
  long fpsWindowFrames = 0;
  int status = 0;
  while (!engine.isShutDown()) {
    display.pumpEvents();
    quitOnSignal(engine);
    if (display.minimized() && !engine.app().quitRequested() && !fixedFrames) {
      // Paused while minimised: no frames, no drawing.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      last = Window::seconds();
      continue;
    }
    if (display.focusPaused() && !engine.app().quitRequested() && !fixedFrames) {
      // Paused in the background: the game stands still, the window still shows it.
      display.draw();
      display.present();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      last = Window::seconds();
      continue;
    }
    double now = Window::seconds();
    float dt =
        fixedFrames ? o.frameDt : static_cast<float>(std::clamp(now - last, 0.0, kLongestFrame));
    // The resolution follows the real frame rate; fixed frames (screenshots) keep the setting.
    if (!fixedFrames) display.resolution().frame(now - last);
    last = now;
    budget.beforeFrame(engine);
    double t0 = Window::seconds();
    engine.frame(dt);
    double t1 = Window::seconds();
    if (engine.isShutDown()) break;
    display.draw();
    bool shoot = fixedFrames && o.frames && engine.time().frameCount() >= *o.frames;
    if (shoot && !display.screenshot(o.screenshot)) status = 1;
    display.present();
    double t2 = Window::seconds();

    long frame = static_cast<long>(engine.time().frameCount());
    if (frame == kWarmUpFrames) start = t2;
    if (frame > kWarmUpFrames) {
      ++measured;
      sumUpdate += t1 - t0;
      sumDraw += t2 - t1;
      worst = std::max(worst, t2 - t0);
      const sp::Scene* active = engine.activeScene();
      const auto& st = display.renderStats();
      perScene.add(active ? active->name() : std::string("(none)"),
                   {t1 - t0, t2 - t1, st.items, st.drawCalls, st.triangles, st.scale});
    }
    ++fpsWindowFrames;
    if (t2 - fpsWindowStart >= 0.5) {
      display.overlayStats.fps = fpsWindowFrames / (t2 - fpsWindowStart);
      fpsWindowStart = t2;
      fpsWindowFrames = 0;
    }
    display.overlayStats.updateMs = (t1 - t0) * 1000.0;
    display.overlayStats.drawMs = (t2 - t1) * 1000.0;
    display.overlayStats.frameMs = (t2 - t0) * 1000.0;
    if (shoot) break;
    if (budget.afterFrame(engine)) break;
  }
  status = budget.finish(engine, status);
  if (atQuit && !atQuit->detach() && status == 0) status = 1;
  if (measured > 0) {
    TimingReport r;
    r.frames = measured;
    r.seconds = Window::seconds() - start;
    r.updateMs = sumUpdate / measured * 1000.0;
    r.drawMs = sumDraw / measured * 1000.0;
    r.frameMs = r.updateMs + r.drawMs;
    r.fps = r.frameMs > 0 ? 1000.0 / r.frameMs : 0.0;
    r.worstFrameMs = worst * 1000.0;
    r.scenes = perScene.report();
    if (report) *report = r;
    if (o.timing) {
      std::printf("Timing: %ld frames at %dx%d on %s\n", r.frames, display.window().width(),
                  display.window().height(), display.window().rendererName().c_str());
      for (const auto& t : r.scenes) std::printf("%s\n", formatTiming(t).c_str());
    }
  } else if (o.timing) {
    std::printf("Timing: too few frames to measure (%ld)\n",
                static_cast<long>(engine.time().frameCount()));
  }
  keepWindowPlace(engine, o, display.window());
  display.close();
  return status;
}

}  // namespace app
