#pragma once
// Unpacking a zip archive that came from outside. Only regular files whose normalised path stays
// inside the target folder are written; every other entry is skipped with a log line. The whole
// archive is unpacked into a temporary folder inside the target first and published only when
// every written entry unpacked cleanly, so the target never holds a partial set.
#include <cstdint>
#include <string>
#include <vector>

namespace sp::zip {

struct UnpackLimits {
  int maxEntries = 256;                          // entries in the archive, skipped ones included
  std::uint64_t maxUnpackedBytes = 64ull << 20;  // sum of the written files' sizes
};

struct UnpackResult {
  bool ok = false;
  std::string error;                 // why nothing was published
  std::vector<std::string> written;  // published paths, relative to the target, sorted
  std::vector<std::string> skipped;  // entry names that were refused
};

// Why an entry name is refused ("" when it may be written). `normalised` receives the path
// without "." and empty components.
std::string refuseEntryName(const std::string& name, std::string& normalised);

UnpackResult unpackArchive(const std::string& archivePath, const std::string& targetDir,
                           const UnpackLimits& limits = {});

}  // namespace sp::zip
