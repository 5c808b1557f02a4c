/*
 * Wraps whole-file reading, replacing, listing and clean-up so that failures come back as return
 * values, several with a log line. Writes go to a temporary file beside the target, which is then
 * renamed over it, so a reader finds either the old contents or the new. The temporary name
 * carries the writer's pid; sweepTempFiles reads it back to tell abandoned files from those of a
 * running process. keepCorruptCopy sets a damaged file aside under numbered names.
 */
#include "platform/io/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace fsys = std::filesystem;

namespace sp::files {

bool exists(const std::string& path) {
  std::error_code ec;
  return fsys::exists(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fsys::is_directory(path, ec);
}

namespace {
// Reads the whole file straight into the buffer, sized from the file's length; a file that
// grows meanwhile is read on to its end.
template <class Buffer>
bool readWhole(const std::string& path, Buffer& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::size_t size = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
  // For a 10-byte file the buffer has 11: the first read can return 10, and the next still has
  // room to return 0, which means the end. With no spare byte a full buffer would look the same as
  // a file with more to come.
  out.resize(size + 1);  // one byte more tells the end from a file that grew
  std::size_t got = 0;
  for (;;) {
    // Also serves files whose reported length is 0: the buffer goes from 1 byte to 4098.
    if (got == out.size()) out.resize(out.size() * 2 + 4096);
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Cuts off the spare room, so the buffer's size is the number of bytes read.
  out.resize(got);
  return true;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) {
  // Opening a directory for reading can succeed, so it is refused before the open.
  if (isDirectory(path)) return std::nullopt;
  std::vector<std::uint8_t> out;
  if (!readWhole(path, out)) return std::nullopt;
  return out;
}

std::optional<std::string> readText(const std::string& path) {
  if (isDirectory(path)) return std::nullopt;
  std::string out;
  if (!readWhole(path, out)) return std::nullopt;
  return out;
}

bool writeAtomic(const std::string& path, const void* data, std::size_t size) {
  fsys::path target(path);
  std::error_code ec;
  // An error here is not checked, because a missing folder makes the open below fail, and that is
  // logged.
  if (target.has_parent_path()) fsys::create_directories(target.parent_path(), ec);
  // In the target's own folder, since rename cannot cross file systems.
  std::string tmp = tempNameFor(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("Cannot write ", path, ": ", std::strerror(errno));
    return false;
  }
  const auto* p = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      log::error("Cannot write ", path, ": ", std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // A write may take only part of the data; the loop goes on from where it stopped.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data is flushed before the rename, so that after a crash the target's name does not stand
  // for contents that never reached the disk.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    log::error("Cannot write ", path, ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    log::error("Cannot replace ", path, ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}

bool writeAtomic(const std::string& path, const std::string& text) {
  return writeAtomic(path, text.data(), text.size());
}

bool writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return writeAtomic(path, bytes.data(), bytes.size());
}

// False also when there was nothing to remove, unlike removeDirectory, which counts a missing
// folder as success.
bool removeFile(const std::string& path) {
  std::error_code ec;
  return fsys::remove(path, ec) && !ec;
}

// An existing file at the destination is replaced. The move fails between file systems, as it does
// not fall back to copying.
bool moveFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    log::error("Cannot move ", from, " to ", to, ": ", std::strerror(errno));
    return false;
  }
  return true;
}

bool copyFile(const std::string& from, const std::string& to) {
  auto bytes = readBytes(from);
  if (!bytes) {
    log::error("Cannot read ", from);
    return false;
  }
  return writeAtomic(to, *bytes);
}

// An existing directory counts as success, so the final check decides rather than whether anything
// was created.
bool createDirectory(const std::string& path) {
  std::error_code ec;
  fsys::create_directories(path, ec);
  return !ec && fsys::is_directory(path, ec);
}

bool removeDirectory(const std::string& path) {
  std::error_code ec;
  fsys::remove_all(path, ec);
  return !ec;
}

// Bare names without the folder, sorted because directory order is unspecified. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> listFiles(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fsys::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string tempNameFor(const std::string& path) {
  return path + ".tmp." + std::to_string(::getpid());
}

// Returns the name of the copy, or an empty string on failure. The older copies have already moved
// up one number by then.
std::string keepCorruptCopy(const std::string& path, bool keepOriginal) {
  const std::string base = path + ".corrupt";
  auto numbered = [&](int n) { return n == 0 ? base : base + "." + std::to_string(n); };
  std::error_code ec;
  fsys::remove(numbered(kCorruptCopies - 1), ec);
  // Runs from the oldest down so that each rename lands on a name just freed. With a limit of 3,
  // ".corrupt.2" is deleted, ".corrupt.1" becomes ".corrupt.2" and ".corrupt" becomes
  // ".corrupt.1".
  for (int n = kCorruptCopies - 2; n >= 0; --n) {
    if (fsys::exists(numbered(n), ec)) fsys::rename(numbered(n), numbered(n + 1), ec);
  }
  bool kept = keepOriginal ? copyFile(path, base) : moveFile(path, base);
  if (!kept) {
    log::error("Could not keep ", path, " as ", base);
    return "";
  }
  log::warn("Kept ", path, " as ", base, " (the newest of up to ", kCorruptCopies,
            " copies; older ones are numbered)");
  return base;
}

namespace {
// The pid of a "<name>.tmp.<pid>" file name, or 0.
long tempFilePid(const std::string& name) {
  // The last marker counts: "save.tmp.1.tmp.4321" gives 4321. A name that starts with the marker
  // has no file name before it and is passed over.
  auto at = name.rfind(".tmp.");
  if (at == std::string::npos || at == 0) return 0;
  std::string digits = name.substr(at + 5);
  // Nine digits at most keep the number within 32 bits, so neither stol nor the later cast to
  // pid_t can overflow.
  if (digits.empty() || digits.size() > 9) return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  return std::stol(digits);
}
}  // namespace

// Returns how many files were removed. Depth 0 covers the folder alone, 1 its direct subfolders
// too. Files with this process's own pid are removed without a check, so it must not run while
// this process is writing there.
int sweepTempFiles(const std::string& folder, int depth) {
  int removed = 0;
  std::error_code ec;
  std::vector<fsys::path> folders;
  for (fsys::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // Links are skipped before the directory test, which follows them, so the sweep stays inside
    // the given tree.
    if (it->is_symlink(kind)) continue;
    if (it->is_directory(kind)) {
      folders.push_back(it->path());
      continue;
    }
    if (!it->is_regular_file(kind)) continue;
    long pid = tempFilePid(it->path().filename().string());
    // Zero must stop here: kill with pid 0 addresses the caller's whole process group, not one
    // process.
    if (pid <= 0) continue;
    // Another running copy of the game may be writing it right now.
    if (pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
    std::error_code gone;
    if (fsys::remove(it->path(), gone)) {
      log::info("Removed ", it->path().string(), ", left by a write that did not finish");
      ++removed;
    }
  }
  if (depth > 0)
    for (const auto& f : folders) removed += sweepTempFiles(f.string(), depth - 1);
  return removed;
}

// Adds a slash only where one is missing: "saves" and "saves/" with "a" both give "saves/a". An
// empty first part leaves the second unchanged.
std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

}  // namespace sp::files
