/*
 * Builds archives through libzip, which works on files: zipBytes therefore writes to a temporary
 * file, reads it back and removes it. An empty result means that writing failed.
 */
#include "zip_writer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sptest {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) return false;
  for (const auto& e : entries) {
    zip_int64_t idx = -1;
    if (e.kind == ZipEntry::Folder) {
      idx = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      // The source refers to the entry's bytes without copying or owning them, so entries must
      // stay alive until zip_close reads them.
      zip_source_t* src = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
      idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
      // libzip takes over the source only when the add succeeds.
      if (idx < 0) zip_source_free(src);
    }
    if (idx < 0) {
      zip_discard(z);
      return false;
    }
    zip_uint32_t mode = e.kind == ZipEntry::Link     ? (S_IFLNK | 0777)
                        : e.kind == ZipEntry::Folder ? (S_IFDIR | 0755)
                                                     : (S_IFREG | 0644);
    // Unix keeps the file mode in the upper 16 bits of the attributes; this is what marks an entry
    // as a link.
    zip_file_set_external_attributes(z, idx, 0, ZIP_OPSYS_UNIX, mode << 16);
    if (e.store) zip_set_file_compression(z, idx, ZIP_CM_STORE, 0);
  }
  return zip_close(z) == 0;
}

std::string zipBytes(const std::vector<ZipEntry>& entries) {
  auto dir = std::filesystem::temp_directory_path();
  std::string tmpl = (dir / "sp-zip-XXXXXX").string();
  // Creates the file and so reserves the name; writeZip reopens it by path and truncates it.
  int fd = mkstemp(tmpl.data());
  if (fd >= 0) close(fd);
  std::string out;
  if (writeZip(tmpl, entries)) {
    std::ifstream in(tmpl, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
  }
  std::filesystem::remove(tmpl);
  return out;
}

}  // namespace sptest
