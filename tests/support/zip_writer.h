#pragma once
// Writes zip archives for tests, hostile ones included (any entry name, links, folders).
#include <string>
#include <vector>

namespace sptest {

struct ZipEntry {
  std::string name;
  std::string data;
  enum Kind { File, Link, Folder } kind = File;
  bool store = false;  // no compression (to damage the bytes on purpose)
};

// False when libzip refuses to write the archive.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);
std::string zipBytes(const std::vector<ZipEntry>& entries);

}  // namespace sptest
