#pragma once
// Built navigation meshes kept for later loads of the same level: in memory for the run, and
// as files in a folder (the persistent folder's "navmesh") for later runs. An entry is found
// by a key made from the geometry and the build settings, so a changed city or changed
// settings build again. A file that does not read back whole and unchanged is rebuilt, never
// trusted.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/nav/nav_mesh.h"

namespace sp {

// The key of a build: its geometry, its settings and the mesh format's version.
std::uint64_t navMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

class NavMeshCache {
 public:
  // Files go to `folder` (made when first written); empty keeps the cache in memory only.
  void setFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }

  // The mesh bytes of a key: from memory, else from its file (which then joins memory). A
  // damaged file is logged and removed.
  std::optional<std::vector<std::uint8_t>> find(std::uint64_t key);
  // Keeps the bytes in memory and writes their file.
  void store(std::uint64_t key, const std::vector<std::uint8_t>& bytes);
  // Forgets a key (its bytes did not make a mesh), memory and file.
  void drop(std::uint64_t key);
  std::string fileFor(std::uint64_t key) const;

  static constexpr std::size_t kInMemory = 4;  // levels kept for the run

 private:
  std::string folder_;
  std::deque<std::pair<std::uint64_t, std::vector<std::uint8_t>>> memory_;
  void remember(std::uint64_t key, std::vector<std::uint8_t> bytes);
};

}  // namespace sp
