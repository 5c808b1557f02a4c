#pragma once
// One logger for the whole process. Lines go to stderr and to any attached sinks
// (tests attach a capture and assert on lines).
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

const char* logLevelName(LogLevel level);
// Accepts "debug", "info"/"information", "warning"/"warn", "error", "off".
bool parseLogLevel(std::string_view text, LogLevel& out);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void setLevel(LogLevel level);
  static LogLevel level();
  static bool enabled(LogLevel level) { return level >= level_; }
  // Whether lines also go to stderr (tests turn this off to keep output short).
  static void setEchoToStderr(bool on);

  static int addSink(Sink sink);
  static void removeSink(int id);

  static void write(LogLevel level, std::string text);

 private:
  static inline LogLevel level_ = LogLevel::Info;
};

// Builds a text from pieces with operator<< semantics: str("a", 1, 2.5f).
template <class... Args>
std::string str(const Args&... args) {
  std::ostringstream os;
  (os << ... << args);
  return os.str();
}

namespace log {
template <class... Args>
void debug(const Args&... args) {
  if (Log::enabled(LogLevel::Debug)) Log::write(LogLevel::Debug, str(args...));
}
template <class... Args>
void info(const Args&... args) {
  if (Log::enabled(LogLevel::Info)) Log::write(LogLevel::Info, str(args...));
}
template <class... Args>
void warn(const Args&... args) {
  if (Log::enabled(LogLevel::Warning)) Log::write(LogLevel::Warning, str(args...));
}
template <class... Args>
void error(const Args&... args) {
  if (Log::enabled(LogLevel::Error)) Log::write(LogLevel::Error, str(args...));
}
}  // namespace log

// Collects every line written while it lives (whatever the level threshold says for stderr).
class LogCapture {
 public:
  explicit LogCapture(LogLevel min = LogLevel::Debug);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(std::string_view needle) const;
  bool contains(LogLevel level, std::string_view needle) const;
  int count(std::string_view needle) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  LogLevel min_;
  LogLevel savedLevel_;
  int id_;
};

}  // namespace sp
