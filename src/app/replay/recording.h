#pragma once
// A recorded run: what it started from (the header) and, frame by frame, its frame time, the
// window events the engine received before it and a digest of the state after it; then how it
// ended. The byte layout is in docs/automation.md ("Recordings"); kFormatVersion changes with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/main_thread_queue.h"
#include "platform/render/window_event.h"

namespace app::replay {

inline constexpr int kFormatVersion = 1;
inline constexpr char kMagic[] = "steel-patrol recording\n";

// One thing from outside the game that the engine received before a frame.
struct Input {
  enum class Kind : std::uint8_t {
    Window,      // a window event, as the window handed it over
    SignalQuit,  // SIGTERM or SIGINT asked the run to quit with `status`
    Opened,      // the desktop's answer to an address the game opened
    Drained,     // `status` pieces of other threads' work from `source` ran in this frame
  };
  Kind kind = Kind::Window;
  sp::render::WindowEvent event;
  int status = 0;
  bool opened = false;
  sp::WorkSource source = sp::WorkSource::Services;
};

struct Frame {
  float dt = 0.f;
  std::uint32_t state = 0;  // stateDigest after the frame
  std::vector<Input> inputs;
};

// Every kCheckpointFrames frames, a digest of each section of the comparable dump: what the
// per-frame digest does not see (money, texts, saved values) is caught within that many frames,
// and the sections that differ are named.
inline constexpr std::int64_t kCheckpointFrames = 60;
struct Checkpoint {
  std::int64_t frame = 0;
  std::vector<std::pair<std::string, std::uint32_t>> sections;  // by name, sorted
};

struct End {
  enum class How : std::uint8_t { Quit, Crash };
  How how = How::Quit;
  int status = 0;  // the exit status (the signal's number for a crash)
  std::int64_t frames = 0;
  std::uint64_t dump = 0;  // dumpDigest of the dump at quit; 0 when none was taken
};

struct Recording {
  nlohmann::json header = nlohmann::json::object();
  std::vector<Frame> frames;
  std::vector<Checkpoint> checkpoints;
  std::optional<End> end;
  bool torn = false;  // the file stops inside a record (a kill): replayed up to the last whole one
};

// The file's opening: the magic line, then the header (CBOR) with its length.
std::string encodeHeader(const nlohmann::json& header);
// `previousDt` lets a frame whose time repeats the one before leave it out.
std::string encodeFrame(const Frame& frame, float previousDt);
std::string encodeEnd(const End& end);
// `previous` lets a checkpoint with the same section names leave them out.
std::string encodeCheckpoint(const Checkpoint& c, const Checkpoint* previous);
// False with `error` when the bytes are not a recording this build reads.
bool decode(const std::vector<std::uint8_t>& bytes, Recording& out, std::string& error);
bool readRecording(const std::string& path, Recording& out, std::string& error);

// The key names in the order of the window's key codes: the header carries them, so a
// recording still reads after keys are added.
nlohmann::json keyNames();

}  // namespace app::replay
