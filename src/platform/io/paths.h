#pragma once
// Where the game's files live: the persistent folder (saves, preferences, downloads) and the
// read-only data folder (the shipped catalog and first game state).
#include <string>

namespace sp {

class Paths {
 public:
  // $XDG_DATA_HOME/steel-patrol, else ~/.local/share/steel-patrol.
  static std::string defaultPersistentDir();
  // The installed share folder (../share/steel-patrol from the executable), else data/ beside
  // the executable or two folders up from it (build/<preset>/), else the source tree's data/
  // the build was made from.
  static std::string defaultDataDir(const std::string& executablePath);

  // Creates the persistent folder when missing.
  void setPersistentDir(std::string dir);
  void setDataDir(std::string dir);
  const std::string& persistentDir() const { return persistent_; }
  const std::string& dataDir() const { return data_; }
  std::string persistentFile(const std::string& name) const;
  std::string dataFile(const std::string& name) const;

 private:
  std::string persistent_;
  std::string data_;
};

}  // namespace sp
