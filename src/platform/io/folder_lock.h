#pragma once
// One copy of the game per persistent folder: an advisory lock on a file in it. Two copies
// writing the same saves would each overwrite the other's earnings; the kernel drops the lock
// when the holder dies, so a crash never leaves the folder locked.
#include <string>

namespace sp::files {

// The file the lock is taken on.
inline constexpr const char* kFolderLockName = "steel-patrol.lock";

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  enum class Result { Held, InUse, Failed };
  // Takes the lock on `folder` (created when missing) without waiting. InUse: another process
  // holds it; Failed: the lock file cannot be opened (`why` says so).
  Result acquire(const std::string& folder, std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace sp::files
