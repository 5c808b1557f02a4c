#include "platform/io/paths.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/io/files.h"

#ifndef SP_SOURCE_DATA_DIR
#define SP_SOURCE_DATA_DIR "data"
#endif

namespace sp {

std::string Paths::defaultPersistentDir() {
  // A variable that is set but empty counts as unset, and the next choice is tried.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return files::join(xdg, "steel-patrol");
  if (const char* home = std::getenv("HOME"); home && *home)
    return files::join(home, ".local/share/steel-patrol");
  return ".steel-patrol";
}

std::string Paths::defaultDataDir(const std::string& executablePath) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  if (!ec && exe.has_parent_path()) {
    fs::path dir = exe.parent_path();
    // An installed binary (<prefix>/bin) reads <prefix>/share/steel-patrol; a build tree's
    // binary (build/<preset>/) the source tree's data/.
    for (const fs::path& candidate :
         {dir / ".." / "share" / "steel-patrol", dir / "data", dir / ".." / ".." / "data"}) {
      if (fs::exists(candidate / "settings.json", ec))
        return fs::weakly_canonical(candidate, ec).string();
    }
  }
  return SP_SOURCE_DATA_DIR;
}

void Paths::setPersistentDir(std::string dir) {
  persistent_ = std::move(dir);
  // A failure is only logged; the path stays set.
  if (!files::isDirectory(persistent_) && !files::createDirectory(persistent_))
    log::error("Cannot create the persistent folder ", persistent_);
}

void Paths::setDataDir(std::string dir) {
  data_ = std::move(dir);
}

std::string Paths::persistentFile(const std::string& name) const {
  return files::join(persistent_, name);
}
std::string Paths::dataFile(const std::string& name) const {
  return files::join(data_, name);
}

}  // namespace sp
