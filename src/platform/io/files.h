#pragma once
// File helpers. Every file the game writes goes through writeAtomic: a temporary file in the
// same folder, flushed, then renamed over the target, so a crash leaves the old or the new file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp::files {

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path);
std::optional<std::string> readText(const std::string& path);
// Logs an error and returns false when the write fails; the old file is then untouched.
bool writeAtomic(const std::string& path, const void* data, std::size_t size);
bool writeAtomic(const std::string& path, const std::string& text);
bool writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool removeFile(const std::string& path);
// Moves a file over another (same file system), replacing it.
bool moveFile(const std::string& from, const std::string& to);
bool copyFile(const std::string& from, const std::string& to);
bool createDirectory(const std::string& path);  // with parents
bool removeDirectory(const std::string& path);  // with its contents
// Names (not paths) of the regular files directly inside a folder, sorted by their bytes.
std::vector<std::string> listFiles(const std::string& path);
std::string join(const std::string& a, const std::string& b);

// How many copies of an unreadable file are kept: "<file>.corrupt" (the newest), then
// "<file>.corrupt.1" up to "<file>.corrupt.<kCorruptCopies - 1>" (the oldest).
inline constexpr int kCorruptCopies = 5;
// Keeps an unreadable file for inspection without losing an earlier incident's copy: the older
// copies move one number up (the oldest beyond kCorruptCopies goes), then the file is moved
// (or, with keepOriginal, copied) to "<file>.corrupt". Logs where it went; returns that path,
// or "" when nothing could be kept.
std::string keepCorruptCopy(const std::string& path, bool keepOriginal = false);

// The temporary name writeAtomic writes before its rename.
std::string tempNameFor(const std::string& path);
// Removes the temporary files ("<name>.tmp.<pid>") that a write killed before its rename left
// in `folder` and its sub-folders (`depth` levels down), skipping those of a live process.
// Logs each; returns how many were removed.
int sweepTempFiles(const std::string& folder, int depth = 1);

}  // namespace sp::files
