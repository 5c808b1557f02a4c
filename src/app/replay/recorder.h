#pragma once
// Records a run as it plays: a system that writes each frame's record at its end, fed the window
// events by the windowed loop. With a file (--record) every record is written to it as soon as
// the frame ends, so a kill leaves a recording that replays up to its last frame; a crash
// signal adds the end record first. The whole recording is also kept in memory, with the
// starting saves themselves, for F9.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/replay/recording.h"
#include "platform/core/engine.h"

namespace app::replay {

class Recorder : public sp::EngineSystem {
 public:
  // `header` without saves; `saves` is snapshotSaves(..., true). The file gets the saves'
  // contents only when `fileWithSaves`.
  Recorder(sp::Engine& engine, nlohmann::json header, const nlohmann::json& saves, std::string file,
           bool fileWithSaves);
  ~Recorder() override;
  static Recorder* of(sp::Engine& engine) { return engine.system<Recorder>(); }

  // The window's size once it is open, before the first frame.
  void setWindowSize(int width, int height);
  void noteWindowEvent(const sp::render::WindowEvent& e);
  void noteOpened(bool opened);
  // Writes the recording so far into the persistent folder's recordings/; returns its path,
  // or "" when it cannot be written (logged).
  std::string writeSnapshot();

  void onFrameStart() override;
  void onFrameEnd() override;
  void onQuit() override;

 private:
  void append(const std::string& bytes);
  void start();

  sp::Engine& engine_;
  nlohmann::json header_;
  nlohmann::json saves_;
  std::string file_;
  bool fileWithSaves_;
  bool started_ = false;
  std::string memoryHeader_;  // with the saves' contents
  std::string frames_;        // every record after the header
  std::vector<Input> pending_;
  Checkpoint lastCheckpoint_;
  float lastDt_ = 0.f;
  int fd_ = -1;
  bool ended_ = false;
  bool quitSeen_ = false;
};

}  // namespace app::replay
