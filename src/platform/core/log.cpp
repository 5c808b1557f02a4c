/*
 * Passes each log line to stderr and to the attached sinks, all under one process-wide mutex that
 * also guards the sink table. The level threshold is tested by the callers in the header, so a
 * direct write skips it. A capture is itself a sink that stores lines under its own mutex, taken
 * after the global one.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace sp {
namespace {
struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool echo = true;
};
// Built on first use, so logging from another file's static initializer still finds it ready.
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "?";
}

// Matching is exact and case-sensitive; on failure `out` keeps its old value.
bool parseLogLevel(std::string_view t, LogLevel& out) {
  if (t == "debug")
    out = LogLevel::Debug;
  else if (t == "info" || t == "information")
    out = LogLevel::Info;
  else if (t == "warning" || t == "warn")
    out = LogLevel::Warning;
  else if (t == "error")
    out = LogLevel::Error;
  else if (t == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

void Log::setLevel(LogLevel level) {
  level_ = level;
}
LogLevel Log::level() {
  return level_;
}
void Log::setEchoToStderr(bool on) {
  std::lock_guard lock(state().mutex);
  state().echo = on;
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  int id = state().nextId++;
  state().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id);
}

void Log::write(LogLevel level, std::string text) {
  LogLine line{level, std::move(text)};
  std::lock_guard lock(state().mutex);
  if (state().echo) std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.text.c_str());
  // Sinks run in the order of their ids with the mutex held, so a sink must not log or add or
  // remove sinks.
  for (auto& [id, sink] : state().sinks) sink(line);
}

LogCapture::LogCapture(LogLevel min) : min_(min), savedLevel_(Log::level()) {
  // Only ever lowers the threshold: with Info set, a Debug minimum opens it to Debug, while an
  // Error minimum leaves Info and the sink filters.
  if (min < Log::level()) Log::setLevel(min);
  id_ = Log::addSink([this](const LogLine& l) {
    if (l.level < min_) return;
    std::lock_guard lock(mutex_);
    lines_.push_back(l);
  });
}

LogCapture::~LogCapture() {
  // Waits for a write in progress, so no sink call can reach the members once they are destroyed.
  Log::removeSink(id_);
  Log::setLevel(savedLevel_);
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view needle) const {
  // Takes no lock here, since count() locks the same non-recursive mutex.
  return count(needle) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view needle) const {
  std::lock_guard lock(mutex_);
  for (auto& l : lines_)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}

// Counts matching lines, not occurrences: two hits in one line add 1.
int LogCapture::count(std::string_view needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace sp
