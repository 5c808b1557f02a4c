#include "app/replay/replay_run.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>

#include "app/budget.h"
#include "app/quit_signals.h"
#include "app/replay/digests.h"
#include "app/shot_at_quit.h"
#include "platform/core/engine.h"
#include "platform/core/state_dump.h"
#include "platform/render/display.h"

namespace app::replay {

namespace {

// Checks each frame's state against the recording and answers the game's address openings as
// the desktop answered the recorded run.
class Replayer : public sp::EngineSystem {
 public:
  Replayer(sp::Engine& engine, const Recording& recording)
      : engine_(engine), recording_(recording) {}

  void onFrameEnd() override {
    std::size_t i = played_++;
    if (i >= recording_.frames.size() || firstDifference_) return;
    const std::int64_t frame = static_cast<std::int64_t>(i + 1);
    if (stateDigest(engine_) != recording_.frames[i].state) {
      firstDifference_ = frame;
      sp::log::error("replay: the state differs from the recording's at frame ", frame,
                     " (the objects' placement, the clocks or the random source)");
      return;
    }
    while (nextCheckpoint_ < recording_.checkpoints.size() &&
           recording_.checkpoints[nextCheckpoint_].frame < frame)
      ++nextCheckpoint_;
    if (nextCheckpoint_ < recording_.checkpoints.size() &&
        recording_.checkpoints[nextCheckpoint_].frame == frame) {
      auto now = sectionDigests(engine_.stateDump().dump(), engine_.paths().persistentDir());
      const auto& then = recording_.checkpoints[nextCheckpoint_].sections;
      if (now != then) {
        firstDifference_ = frame;
        std::string names;
        auto add = [&names](const std::string& n) { names += (names.empty() ? "" : ", ") + n; };
        for (const auto& s : then)
          if (std::find(now.begin(), now.end(), s) == now.end()) add(s.first);
        for (const auto& s : now)
          if (std::none_of(then.begin(), then.end(),
                           [&](const auto& t) { return t.first == s.first; }))
            add(s.first);
        sp::log::error("replay: the state differs from the recording's at frame ", frame,
                       " in the dump's ", names, " (its frames since ", frame - kCheckpointFrames,
                       " matched in placement)");
      }
    }
  }
  void onQuit() override {
    const nlohmann::json* d = engine_.stateDump().quitDump();
    if (!recording_.end || !recording_.end->dump || !d) return;
    dumpChecked_ = true;
    dumpEqual_ = dumpDigest(*d, engine_.paths().persistentDir()) == recording_.end->dump;
    if (dumpEqual_)
      sp::log::info("replay: the dump at quit equals the recording's");
    else
      sp::log::error("replay: the dump at quit differs from the recording's");
  }
  bool opened() {
    if (answers_.empty()) return false;
    bool a = answers_.front();
    answers_.pop_front();
    return a;
  }
  void answer(bool opened) { answers_.push_back(opened); }
  std::size_t played() const { return played_; }
  bool differs() const { return firstDifference_ || (dumpChecked_ && !dumpEqual_); }

 private:
  sp::Engine& engine_;
  const Recording& recording_;
  std::size_t played_ = 0;
  std::size_t nextCheckpoint_ = 0;
  std::int64_t firstDifference_ = 0;
  bool dumpChecked_ = false, dumpEqual_ = false;
  std::deque<bool> answers_;
};

}  // namespace

void addReplayer(sp::Engine& engine, ReplayStart& start) {
  auto& r = engine.addSystem<Replayer>(engine, start.recording);
  if (!start.headlessRun) engine.app().setOpener([&r](const std::string&) { return r.opened(); });
  engine.stateDump().setDumpAtQuit(true);
}

int runReplay(sp::Engine& engine, ReplayStart& start, const Options& o) {
  const Recording& rec = start.recording;
  auto& replayer = *engine.system<Replayer>();
  const nlohmann::json& h = rec.header;
  const bool windowRun = h.contains("window");
  sp::log::info("replay: ", o.replay, ", ", rec.frames.size(), " frames",
                windowRun ? " recorded in a window" : "", rec.torn ? " (cut short)" : "");

  // The window's way from events to the input: the watched window's own, or the same parts
  // without a window.
  std::unique_ptr<sp::render::Display> display;
  ShotAtQuit* shot = nullptr;
  bool closed = false;
  if (o.watch) {
    display = std::make_unique<sp::render::Display>(engine);
    sp::render::WindowConfig wc;
    wc.width = o.windowWidth;
    wc.height = o.windowHeight;
    std::string error;
    if (!display->open(wc, error)) {
      sp::log::error("Cannot open the window: ", error);
      return 1;
    }
    // The window's own events only end the watching; the recorded ones drive the game.
    display->eventHook = [&closed](const sp::render::WindowEvent& e) {
      if (e.type == sp::render::WindowEvent::Type::Quit) closed = true;
    };
    if (!o.screenshot.empty()) shot = &engine.addSystem<ShotAtQuit>(*display, o.screenshot);
  } else if (windowRun) {
    display = std::make_unique<sp::render::Display>(engine);
    display->attachWithoutWindow(h["window"][0].get<int>(), h["window"][1].get<int>());
  }
  const bool watching = o.watch;

  using Clock = std::chrono::steady_clock;
  auto due = Clock::now();
  for (const Frame& f : rec.frames) {
    if (engine.isShutDown()) break;
    quitOnSignal(engine);
    if (watching) display->pumpEvents();
    if (closed) break;
    sp::WorkCounts drained{};
    bool anyDrained = false;
    for (const Input& in : f.inputs) {
      switch (in.kind) {
        case Input::Kind::Drained:
          drained[static_cast<std::size_t>(in.source)] += static_cast<std::size_t>(in.status);
          anyDrained = true;
          break;
        case Input::Kind::Window:
          if (display) display->route(in.event);
          break;
        case Input::Kind::SignalQuit:
          engine.app().requestQuit(in.status);
          break;
        case Input::Kind::Opened:
          replayer.answer(in.opened);
          break;
      }
    }
    // Other threads' work runs in the frame it ran in when recorded.
    auto& queue = engine.mainThreadQueue();
    queue.setLimit(drained,
                   anyDrained ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(0));
    engine.frame(f.dt);
    if (!queue.lastWaitMet())
      sp::log::warn("replay: the work of other threads that frame ", replayer.played(),
                    " ran did not come");
    if (watching && !engine.isShutDown()) {
      display->draw();
      display->present();
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(f.dt));
      std::this_thread::sleep_until(due);
    }
  }

  engine.mainThreadQueue().setLimit(std::nullopt);
  bool early = engine.isShutDown() && replayer.played() < rec.frames.size();
  if (early)
    sp::log::error("replay: the run quit at frame ", replayer.played(),
                   "; the recording goes on to ", rec.frames.size());
  if (rec.end && rec.end->how == End::How::Crash)
    sp::log::warn("replay: the recorded run crashed (signal ", rec.end->status, ") after frame ",
                  rec.end->frames, "; replayed up to there");
  else if (!rec.end)
    sp::log::warn(
        "replay: the recording has no end record (written so far, or its run was "
        "killed); replayed up to its last frame, ",
        rec.frames.size());
  int recorded = rec.end && rec.end->how == End::How::Quit ? rec.end->status : 0;
  int status = 0;
  if (!engine.isShutDown() && !closed && rec.end && rec.end->how == End::How::Quit) {
    // Still running after a recording that quit: its run ended by its budget, which asked the
    // automation what it still waited for before the quit (the soak gives its verdict then,
    // into the dump). The same budget ends the replay.
    status = Budget(o).finish(engine, 0);
  } else {
    if (!engine.isShutDown()) {
      engine.app().requestQuit(recorded);
      engine.shutdown();
    }
    status = engine.app().exitStatus();
  }
  if (shot && !shot->detach() && status == 0) status = 1;
  if (display) display->close();
  if (!closed && status != recorded) {
    sp::log::error("replay: the run ended with status ", status, ", the recorded one with ",
                   recorded);
    early = true;
  }
  if (closed) return status;
  if (early || replayer.differs()) return kStatusStateDiffers;
  sp::log::info("replay: ", replayer.played(), " frames, every one as recorded");
  return status;
}

}  // namespace app::replay
