#include "app/replay/start_files.h"

#include <cstdio>
#include <filesystem>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/folder_lock.h"

namespace app::replay {

namespace fs = std::filesystem;

std::uint64_t digest(const void* data, std::size_t size, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

namespace {

template <class F>
void eachFile(const std::string& folder, F&& fn) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(folder, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string rel = fs::relative(it->path(), folder, ec).generic_string();
    if (it->is_directory(ec) && rel == kRecordingsFolder) {
      it.disable_recursion_pending();
      continue;
    }
    // Links are not followed: a recording holds the folder's own files.
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    // A write in progress (the atomic writes' temporary names) is no starting file.
    if (rel.find(".tmp.") != std::string::npos) continue;
    // The lock belongs to the copy that holds the folder now.
    if (rel == sp::files::kFolderLockName) continue;
    names.push_back(rel);
  }
  std::sort(names.begin(), names.end());
  for (const auto& rel : names) fn(rel, (fs::path(folder) / rel).string());
}

}  // namespace

nlohmann::json folderDigests(const std::string& folder) {
  return snapshotSaves(folder, false);
}

nlohmann::json snapshotSaves(const std::string& folder, bool withContents) {
  nlohmann::json out = nlohmann::json::object();
  eachFile(folder, [&](const std::string& rel, const std::string& path) {
    auto bytes = sp::files::readBytes(path);
    if (!bytes) return;
    std::string d = hex(digest(bytes->data(), bytes->size()));
    if (!withContents) {
      out[rel] = d;
    } else if (bytes->size() > kLargestSavedFile) {
      sp::log::info("recording: ", rel, " is recorded by digest only (", bytes->size(), " bytes)");
      out[rel] = {{"digest", d}};
    } else {
      out[rel] = {{"digest", d}, {"bytes", nlohmann::json::binary(std::move(*bytes))}};
    }
  });
  return out;
}

namespace {
std::string digestOf(const nlohmann::json& entry) {
  if (entry.is_string()) return entry.get<std::string>();
  if (entry.is_object() && entry.contains("digest") && entry["digest"].is_string())
    return entry["digest"].get<std::string>();
  return "";
}
}  // namespace

std::vector<std::string> differences(const nlohmann::json& recorded, const nlohmann::json& now) {
  std::vector<std::string> out;
  if (!recorded.is_object()) return {"(the recording lists no files)"};
  for (auto it = recorded.begin(); it != recorded.end(); ++it) {
    if (!now.contains(it.key()))
      out.push_back(it.key() + " (missing)");
    else if (digestOf(it.value()) != digestOf(now[it.key()]))
      out.push_back(it.key() + " (changed)");
  }
  for (auto it = now.begin(); it != now.end(); ++it)
    if (!recorded.contains(it.key())) out.push_back(it.key() + " (not in the recording)");
  return out;
}

bool restoreSaves(const nlohmann::json& saves, const std::string& folder, std::string& error) {
  if (!saves.is_object()) return true;
  for (auto it = saves.begin(); it != saves.end(); ++it) {
    fs::path rel(it.key());
    bool escapes = rel.empty() || rel.is_absolute();
    for (const auto& part : rel)
      if (part == "..") escapes = true;
    if (escapes) {
      error = "the recorded save " + it.key() + " names a place outside the persistent folder";
      return false;
    }
    const auto& entry = it.value();
    // A file held by digest only is left out; the check that follows names it.
    if (!entry.is_object() || !entry.contains("bytes") || !entry["bytes"].is_binary()) continue;
    fs::path target = fs::path(folder) / rel;
    sp::files::createDirectory(target.parent_path().string());
    const auto& bytes = entry["bytes"].get_binary();
    if (!sp::files::writeAtomic(target.string(), bytes.data(), bytes.size())) {
      error = "cannot write " + target.string();
      return false;
    }
  }
  return true;
}

}  // namespace app::replay
