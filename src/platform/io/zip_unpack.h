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

// `reservedName` (a path relative to the target) is skipped like the archive itself: the name
// the archive will be stored under once published.
UnpackResult unpackArchive(const std::string& archivePath, const std::string& targetDir,
                           const UnpackLimits& limits = {}, const std::string& reservedName = "");

// Publishes a downloaded archive whole. The bytes are stored and unpacked into a staging folder
// ".unpack-XXXXXX" beside targetDir; only when every entry unpacked is the old targetDir moved
// out and the new one swapped in by one rename, and then the archive itself is moved in as
// targetDir/archiveName. So the archive's presence means the complete set is there, and a
// process killed at any step leaves the old set, no set, or a set without its archive, which
// sweepUnpublished clears at the next start.
UnpackResult publishArchive(const std::vector<std::uint8_t>& bytes, const std::string& targetDir,
                            const std::string& archiveName, const UnpackLimits& limits = {});
// Removes what an interrupted publish left: ".unpack-*" folders beside and inside targetDir, and
// the files of a targetDir that holds no archiveName (a set never published). Logged; returns
// whether anything was removed.
bool sweepUnpublished(const std::string& targetDir, const std::string& archiveName);

}  // namespace sp::zip
