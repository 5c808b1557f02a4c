#pragma once
// The files a run starts from: the data folder (by digest) and the persistent folder (by digest,
// or the files themselves), and how a replay checks or restores them.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::replay {

// Larger saves are recorded by digest only (downloads, not the player's own saves).
inline constexpr std::uintmax_t kLargestSavedFile = 8u << 20;
// Where F9 writes, inside the persistent folder; never part of a run's starting files.
inline constexpr char kRecordingsFolder[] = "recordings";

std::uint64_t digest(const void* data, std::size_t size,
                     std::uint64_t seed = 0xcbf29ce484222325ull);
std::string hex(std::uint64_t v);

// {"relative/path": "digest"} of every regular file under `folder` (none when it is missing).
nlohmann::json folderDigests(const std::string& folder);
// As folderDigests, with {"digest": ..., "bytes": <binary>} per file when `withContents`.
nlohmann::json snapshotSaves(const std::string& folder, bool withContents);

// The files that differ between what was recorded and what is there, as "path (changed)",
// "path (missing)" or "path (not in the recording)"; empty when they agree. `recorded` is a
// folderDigests or snapshotSaves object.
std::vector<std::string> differences(const nlohmann::json& recorded, const nlohmann::json& now);
// Writes the recorded files that it holds the contents of into `folder`; false with `error`
// when one cannot be written or a name would leave the folder.
bool restoreSaves(const nlohmann::json& saves, const std::string& folder, std::string& error);

}  // namespace app::replay
