#include "app/replay/recorder.h"
#include "platform/core/state_dump.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/replay/digests.h"
#include "app/replay/start_files.h"
#include "platform/io/files.h"

namespace app::replay {

namespace {

// What a crash signal's handler needs; it may use nothing but these and write().
volatile int crashFd = -1;
volatile std::int64_t crashFrames = 0;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// The end record of encodeEnd, built without the heap.
void onCrash(int sig) {
  int fd = crashFd;
  if (fd >= 0) {
    char payload[32];
    std::size_t n = 0;
    payload[n++] = static_cast<char>(End::How::Crash);
    std::uint64_t z = static_cast<std::uint64_t>(sig) << 1;
    while (z >= 0x80) payload[n++] = static_cast<char>((z & 0x7f) | 0x80), z >>= 7;
    payload[n++] = static_cast<char>(z);
    std::uint64_t f = static_cast<std::uint64_t>(crashFrames);
    while (f >= 0x80) payload[n++] = static_cast<char>((f & 0x7f) | 0x80), f >>= 7;
    payload[n++] = static_cast<char>(f);
    for (int i = 0; i < 8; ++i) payload[n++] = 0;
    char head[2] = {'E', static_cast<char>(n)};
    writeAll(fd, head, 2);
    writeAll(fd, payload, n);
    crashFd = -1;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

std::string stamp() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char b[32];
  std::strftime(b, sizeof b, "%Y%m%d-%H%M%S", &t);
  return b;
}

}  // namespace

Recorder::Recorder(sp::Engine& engine, nlohmann::json header, const nlohmann::json& saves,
                   std::string file, bool fileWithSaves)
    : engine_(engine),
      header_(std::move(header)),
      saves_(saves),
      file_(std::move(file)),
      fileWithSaves_(fileWithSaves) {}

void Recorder::setWindowSize(int width, int height) {
  if (!started_) header_["window"] = {width, height};
}

// The header is written with the first frame, once the window's size is known.
void Recorder::start() {
  started_ = true;
  nlohmann::json h = header_;
  h["saves"] = saves_;
  memoryHeader_ = encodeHeader(h);
  if (file_.empty()) return;
  if (!fileWithSaves_) {
    nlohmann::json digestsOnly = nlohmann::json::object();
    for (auto it = saves_.begin(); it != saves_.end(); ++it)
      digestsOnly[it.key()] = it.value().value("digest", "");
    h["saves"] = digestsOnly;
  }
  fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    sp::log::error("recording: cannot write ", file_, ": ", std::strerror(errno));
    return;
  }
  std::string bytes = encodeHeader(h);
  writeAll(fd_, bytes.data(), bytes.size());
  sp::log::info("recording: ", file_);
  crashFd = fd_;
  struct sigaction sa {};
  sa.sa_handler = &onCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (int sig : kCrashSignals) sigaction(sig, &sa, nullptr);
}

Recorder::~Recorder() {
  if (crashFd == fd_) crashFd = -1;
  if (fd_ >= 0) ::close(fd_);
}

void Recorder::noteWindowEvent(const sp::render::WindowEvent& e) {
  Input in;
  in.kind = Input::Kind::Window;
  in.event = e;
  pending_.push_back(in);
}

void Recorder::noteOpened(bool opened) {
  Input in;
  in.kind = Input::Kind::Opened;
  in.opened = opened;
  pending_.push_back(in);
}

void Recorder::onFrameStart() {
  // A quit asked for between frames that no recorded event asks for came from a signal.
  if (quitSeen_ || !engine_.app().quitRequested()) return;
  quitSeen_ = true;
  for (const Input& in : pending_)
    if (in.kind == Input::Kind::Window && in.event.type == sp::render::WindowEvent::Type::Quit)
      return;
  Input in;
  in.kind = Input::Kind::SignalQuit;
  in.status = engine_.app().exitStatus();
  pending_.push_back(in);
}

void Recorder::append(const std::string& bytes) {
  frames_ += bytes;
  if (fd_ >= 0) writeAll(fd_, bytes.data(), bytes.size());
}

void Recorder::onFrameEnd() {
  if (ended_) return;
  if (!started_) start();
  const sp::WorkCounts& drained = engine_.mainThreadQueue().lastDrained();
  for (std::size_t s = 0; s < sp::kWorkSources; ++s) {
    if (!drained[s]) continue;
    Input in;
    in.kind = Input::Kind::Drained;
    in.source = static_cast<sp::WorkSource>(s);
    in.status = static_cast<int>(drained[s]);
    pending_.push_back(in);
  }
  Frame f;
  f.dt = engine_.time().unscaledDeltaTime();
  f.state = stateDigest(engine_);
  f.inputs.swap(pending_);
  append(encodeFrame(f, lastDt_));
  lastDt_ = f.dt;
  const std::int64_t frame = engine_.time().frameCount();
  // The dump's digests cost a walk of every object: only for a run recorded on purpose.
  if (!file_.empty() && frame % kCheckpointFrames == 0) {
    Checkpoint c{frame,
                 sectionDigests(engine_.stateDump().dump(), engine_.paths().persistentDir())};
    append(encodeCheckpoint(c, lastCheckpoint_.frame ? &lastCheckpoint_ : nullptr));
    lastCheckpoint_ = std::move(c);
  }
  crashFrames = frame;
  if (engine_.app().quitRequested()) quitSeen_ = true;
}

void Recorder::onQuit() {
  if (ended_) return;
  if (!started_) start();
  End e;
  e.status = engine_.app().exitStatus();
  e.frames = engine_.time().frameCount();
  if (const nlohmann::json* d = engine_.stateDump().quitDump())
    e.dump = dumpDigest(*d, engine_.paths().persistentDir());
  append(encodeEnd(e));
  ended_ = true;
  if (fd_ >= 0) {
    if (crashFd == fd_) crashFd = -1;
    ::close(fd_);
    fd_ = -1;
  }
}

std::string Recorder::writeSnapshot() {
  if (!started_) start();
  std::string folder = sp::files::join(engine_.paths().persistentDir(), kRecordingsFolder);
  std::string path =
      sp::files::join(folder, "recording-" + stamp() + "-f" +
                                  std::to_string(engine_.time().frameCount()) + ".sprec");
  if (!sp::files::createDirectory(folder) ||
      !sp::files::writeAtomic(path, memoryHeader_ + frames_)) {
    sp::log::error("recording: cannot write ", path);
    return "";
  }
  sp::log::info("recording: wrote ", path, " (", engine_.time().frameCount(), " frames)");
  return path;
}

}  // namespace app::replay
