#include "platform/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/io/files.h"

namespace sp::files {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::acquire(const std::string& folder, std::string& why) {
  if (fd_ >= 0) return Result::Held;
  if (!isDirectory(folder) && !createDirectory(folder)) {
    why = "cannot create the folder " + folder;
    return Result::Failed;
  }
  const std::string path = join(folder, kFolderLockName);
  // Close-on-exec: a program the game opens (a browser) must not keep the folder locked.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::InUse;
    why = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Held;
}

}  // namespace sp::files
