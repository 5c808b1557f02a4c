/*
 * Unpacks a zip archive in two stages: entries are vetted and written to a temporary folder, then
 * renamed over their places in the target. publishArchive wraps this in a second staging folder
 * beside the target, so that a complete set replaces the old one by folder renames and the archive
 * file arrives last. sweepUnpublished reads the traces of that order: a staging folder, or a set
 * without its archive, means a publish was cut short. The staging name prefix ties the three
 * functions together and must stay the same in all of them.
 */
#include "platform/io/zip_unpack.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/log.h"
#include "platform/io/files.h"

namespace fs = std::filesystem;

namespace sp::zip {

namespace {

// zip_discard closes the archive without writing anything back, which fits an archive opened
// read-only.
struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string zipErrorText(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// The entry's file type from its Unix mode, when the archive recorded one (0 otherwise).
unsigned entryFileType(zip_t* z, zip_uint64_t index) {
  // On Unix the upper 16 bits of the attributes hold the file mode. Attributes 0x81A40000 shift
  // down to 0x81A4, and masking leaves 0x8000, which is S_IFREG. A result of 0 means the type is
  // unknown, and unpackArchive treats such an entry as a regular file.
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return 0;
  if (opsys != ZIP_OPSYS_UNIX) return 0;
  return (attributes >> 16) & S_IFMT;
}

// Resolves links in the part of the path that exists and keeps the rest as written. The target and
// the archive path both go through here, so they can be compared component by component.
fs::path absoluteNormal(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return (ec ? fs::absolute(p) : a).lexically_normal();
}

}  // namespace

// Refuses a name or rebuilds it from its useful components. `normalised` stays empty on a refusal,
// so a caller must test the returned text first.
std::string refuseEntryName(const std::string& name, std::string& normalised) {
  normalised.clear();
  if (name.empty()) return "empty name";
  if (name.back() == '/') return "folder";
  if (name.find('\\') != std::string::npos) return "backslash in name";
  if (name.find('\0') != std::string::npos) return "NUL in name";
  if (name.front() == '/') return "absolute path";
  // std::isalpha is undefined for negative values, and a plain char above 127 may be negative,
  // hence the cast.
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return "drive letter";
  std::string out;
  std::size_t start = 0;
  // Walks the components between slashes. "a/./b" gives "a", "." and "b" and ends as "a/b"; after
  // the last component start becomes size + 1 and the loop stops. A ".." is refused outright
  // instead of being resolved, even where it would stay inside, as in "a/../b".
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part == "..") return "\"..\" in path";
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    start = end + 1;
  }
  // Reached with nothing collected when the name held only dots and slashes, such as ".".
  if (out.empty()) return "empty name";
  normalised = out;
  return "";
}

UnpackResult unpackArchive(const std::string& archivePath, const std::string& targetDir,
                           const UnpackLimits& limits, const std::string& reservedName) {
  UnpackResult result;
  // Drops the list of written files but keeps the skipped names, so a caller still sees what was
  // refused before the failure.
  auto fail = [&](std::string why) {
    result.ok = false;
    result.error = std::move(why);
    result.written.clear();
    log::error("Unpacking ", archivePath, " failed: ", result.error);
    return result;
  };

  int err = 0;
  std::unique_ptr<zip_t, ArchiveCloser> z(
      zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!z) return fail("not a readable zip archive (" + zipErrorText(err) + ")");

  zip_int64_t count = zip_get_num_entries(z.get(), 0);
  if (count < 0) return fail("cannot read the entry list");
  if (count > limits.maxEntries)
    return fail(std::to_string(count) + " entries, more than the limit of " +
                std::to_string(limits.maxEntries));

  std::error_code ec;
  fs::create_directories(targetDir, ec);
  fs::path target = absoluteNormal(targetDir);
  fs::path archive = absoluteNormal(archivePath);

  // The temporary folder sits inside the target so that the later renames stay on one file system.
  // mkdtemp replaces the X characters in place, so tmpl holds the real folder name afterwards.
  std::string tmpl = (target / ".unpack-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return fail("cannot create a temporary folder in " + targetDir);
  fs::path temp = tmpl;
  // Runs on each return after this point, success included, when the folder still holds the
  // subfolders whose files were moved out.
  struct TempRemover {
    fs::path p;
    ~TempRemover() {
      std::error_code e;
      fs::remove_all(p, e);
    }
  } remover{temp};

  std::uint64_t total = 0;
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw names come back as the bytes stored in the archive, without conversion. A null name
    // becomes "" and is then skipped as empty.
    const char* raw = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    std::string name = raw ? raw : "";
    auto skip = [&](const std::string& why) {
      log::warn("Skipping zip entry \"", name, "\" of ", archivePath, ": ", why);
      result.skipped.push_back(name);
    };
    std::string rel;
    if (std::string why = refuseEntryName(name, rel); !why.empty()) {
      skip(why);
      continue;
    }
    unsigned type = entryFileType(z.get(), static_cast<zip_uint64_t>(i));
    if (type == S_IFLNK) {
      skip("link");
      continue;
    }
    if (type == S_IFDIR) {
      skip("folder");
      continue;
    }
    if (type != 0 && type != S_IFREG) {
      skip("not a regular file");
      continue;
    }
    // A second check on the joined path: all components of the target must lead the destination.
    // Comparing components rather than text keeps "/d/settle/a" from passing as inside "/d/set".
    fs::path dest = (target / rel).lexically_normal();
    auto [endT, endD] = std::mismatch(target.begin(), target.end(), dest.begin(), dest.end());
    if (endT != target.end()) {
      skip("outside the target folder");
      continue;
    }
    if (dest == archive || (!reservedName.empty() && rel == reservedName)) {
      skip("would replace the archive itself");
      continue;
    }

    std::unique_ptr<zip_file_t, FileCloser> in(
        zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), 0));
    if (!in) return fail("cannot open entry \"" + name + "\": " + zip_strerror(z.get()));
    fs::path out = temp / rel;
    // The error code is not read here because a missing folder shows up as a failed open just
    // below.
    fs::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (!file) return fail("cannot write " + out.string());
    char buffer[64 * 1024];
    for (;;) {
      zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
      if (n < 0) return fail("entry \"" + name + "\" is damaged: " + zip_file_strerror(in.get()));
      if (n == 0) break;
      // Counts the bytes really unpacked, not the size the archive declares, and tests them before
      // the chunk is written. A total equal to the limit still passes.
      total += static_cast<std::uint64_t>(n);
      if (total > limits.maxUnpackedBytes)
        return fail("unpacked size passes the limit of " + std::to_string(limits.maxUnpackedBytes) +
                    " bytes");
      file.write(buffer, n);
    }
    // Flushing first brings errors from buffered writes into the stream state that the next test
    // reads.
    file.flush();
    if (!file) return fail("cannot write " + out.string());
    names.push_back(rel);
  }

  // Publish: move every unpacked file over its place; undo the moves if one fails.
  std::sort(names.begin(), names.end());
  // Two entries can normalise to the same path, such as "a/b" and "a//b"; the later one has
  // overwritten the earlier in the temporary folder. The name must appear once here, since a
  // second rename would find its source gone.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<fs::path> published;
  for (const auto& rel : names) {
    fs::path dest = target / rel;
    fs::create_directories(dest.parent_path(), ec);
    fs::rename(temp / rel, dest, ec);
    if (ec) {
      for (auto& p : published) fs::remove(p, ec);
      return fail("cannot move " + rel + " into place: " + ec.message());
    }
    published.push_back(dest);
  }
  result.ok = true;
  result.written = names;
  log::info("Unpacked ", names.size(), " files from ", archivePath, " into ", targetDir);
  return result;
}

namespace {
// "a/b/" and "a/b" name the same folder; rename and parent_path need the latter.
fs::path folderPath(const std::string& dir) {
  // For "a/b/" the filename is empty, so one step to the parent gives "a/b". The has_relative_path
  // test ends the loop at the root, whose parent is itself.
  fs::path p(dir);
  while (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
  return p;
}

// rfind with position 0 can match at the start alone, which makes this a prefix test. The prefix
// must agree with the mkdtemp templates above and below.
bool isStagingName(const std::string& name) {
  return name.rfind(".unpack-", 0) == 0;
}

struct FolderRemover {
  fs::path p;
  ~FolderRemover() {
    std::error_code e;
    if (!p.empty()) fs::remove_all(p, e);
  }
};
}  // namespace

UnpackResult publishArchive(const std::vector<std::uint8_t>& bytes, const std::string& targetDir,
                            const std::string& archiveName, const UnpackLimits& limits) {
  UnpackResult result;
  const fs::path target = folderPath(targetDir);
  // A bare name such as "data" has no parent path, so its staging folder goes into the current
  // directory. Staging beside the target keeps the folder renames on one file system.
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(parent, ec);
  std::string tmpl = (parent / ".unpack-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    result.error = "cannot create a staging folder in " + parent.string();
    log::error("Publishing ", archiveName, " failed: ", result.error);
    return result;
  }
  FolderRemover staging{tmpl};
  const fs::path stagedArchive = staging.p / archiveName;
  // unpackArchive creates this folder itself. The archive lies next to it, not in it, so the set
  // can be swapped in before the archive joins it.
  const fs::path stagedSet = staging.p / "set";
  if (!files::writeAtomic(stagedArchive.string(), bytes)) {
    result.error = "cannot store the archive";
    return result;
  }
  // The archive's own name is passed as reserved, so that no entry can take the place the archive
  // is moved to at the end.
  result = unpackArchive(stagedArchive.string(), stagedSet.string(), limits, archiveName);
  if (!result.ok) return result;
  auto fail = [&](std::string why) {
    result.ok = false;
    result.error = std::move(why);
    result.written.clear();
    log::error("Publishing ", archiveName, " into ", target.string(), " failed: ", result.error);
    return result;
  };
  // The old set goes into the staging folder (removed with it); the new one takes its place.
  if (fs::exists(fs::symlink_status(target, ec))) {
    // A folder cannot be renamed over one that has content, so the old set has to leave before the
    // new one arrives.
    fs::rename(target, staging.p / "old", ec);
    if (ec) return fail("cannot move the old set aside: " + ec.message());
  }
  fs::rename(stagedSet, target, ec);
  if (ec) return fail("cannot swap the new set in: " + ec.message());
  fs::rename(stagedArchive, target / archiveName, ec);
  if (ec) return fail("cannot store the archive: " + ec.message());
  return result;
}

bool sweepUnpublished(const std::string& targetDir, const std::string& archiveName) {
  const fs::path target = folderPath(targetDir);
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  bool swept = false;
  std::error_code ec;
  for (const fs::path& folder : {parent, target}) {
    // Paths are collected first and deleted afterwards, because removing entries while a
    // directory_iterator walks the same folder has unspecified effects on the walk.
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code kind;
      // is_directory follows links, so links are excluded separately and a link with a staging
      // name is left alone.
      if (isStagingName(it->path().filename().string()) && it->is_directory(kind) &&
          !it->is_symlink(kind))
        leftovers.push_back(it->path());
    }
    for (const auto& p : leftovers) {
      std::error_code gone;
      fs::remove_all(p, gone);
      log::warn("Removed ", p.string(), ", left by an unpacking that did not finish");
      swept = true;
    }
  }
  // Runs after staging folders are gone, so a target that held nothing else counts as empty here
  // and is left without a warning. The target folder itself is kept; its contents are removed.
  if (fs::is_directory(target, ec) && !fs::exists(target / archiveName, ec)) {
    bool any = false;
    for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
      any = true;
      break;
    }
    if (any) {
      log::warn("Removed the files of ", target.string(),
                ": the set was never published whole (no ", archiveName, ")");
      std::error_code gone;
      for (fs::directory_iterator it(target, gone), end; !gone && it != end; it.increment(gone))
        fs::remove_all(it->path(), ec);
      swept = true;
    }
  }
  return swept;
}

}  // namespace sp::zip
