#include "platform/nav/nav_mesh_cache.h"

#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>

#include "platform/core/log.h"
#include "platform/io/files.h"

namespace sp {

namespace {

// Bumped whenever the build itself changes in a way the key cannot see.
constexpr std::uint64_t kBuildRevision = 1;
constexpr char kMagic[8] = {'S', 'P', 'N', 'A', 'V', 'M', 'C', '1'};

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
};

std::uint64_t checksum(const std::uint8_t* p, std::size_t n) {
  Fnv f;
  f.bytes(p, n);
  return f.h;
}

// File: magic, key, payload size, payload checksum, payload.
struct Header {
  char magic[8];
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t sum;
};

}  // namespace

std::uint64_t navMeshKey(const NavGeometry& g, const NavMeshBuildSettings& s) {
  Fnv f;
  f.value(kBuildRevision);
  f.value(static_cast<std::uint64_t>(DT_NAVMESH_VERSION));
  for (float v :
       {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight})
    f.value(v);
  f.value(s.layerMask);
  f.value(s.minRegionArea);
  f.value(g.vertices.size());
  if (!g.vertices.empty()) f.bytes(g.vertices.data(), g.vertices.size() * sizeof(Vec3));
  f.value(g.indices.size());
  if (!g.indices.empty()) f.bytes(g.indices.data(), g.indices.size() * sizeof(int));
  f.value(g.solids.size());
  for (const auto& b : g.solids) {
    f.value(b.placement);
    f.value(b.center);
    f.value(b.size);
  }
  return f.h;
}

std::string NavMeshCache::fileFor(std::uint64_t key) const {
  if (folder_.empty()) return "";
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return files::join(folder_, name);
}

void NavMeshCache::remember(std::uint64_t key, std::vector<std::uint8_t> bytes) {
  for (auto it = memory_.begin(); it != memory_.end(); ++it)
    if (it->first == key) {
      memory_.erase(it);
      break;
    }
  memory_.emplace_back(key, std::move(bytes));
  while (memory_.size() > kInMemory) memory_.pop_front();
}

std::optional<std::vector<std::uint8_t>> NavMeshCache::find(std::uint64_t key) {
  for (const auto& [k, bytes] : memory_)
    if (k == key) return bytes;
  std::string path = fileFor(key);
  if (path.empty() || !files::exists(path)) return std::nullopt;
  auto file = files::readBytes(path);
  Header h{};
  bool whole = file && file->size() >= sizeof h;
  if (whole) std::memcpy(&h, file->data(), sizeof h);
  whole = whole && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
          h.size == file->size() - sizeof h && h.sum == checksum(file->data() + sizeof h, h.size);
  if (!whole) {
    log::warn("Navigation mesh cache ", path, " is damaged; the mesh is built again");
    files::removeFile(path);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(file->begin() + sizeof h, file->end());
  remember(key, bytes);
  return bytes;
}

void NavMeshCache::store(std::uint64_t key, const std::vector<std::uint8_t>& bytes) {
  remember(key, bytes);
  std::string path = fileFor(key);
  if (path.empty() || !files::createDirectory(folder_)) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.size = bytes.size();
  h.sum = checksum(bytes.data(), bytes.size());
  std::vector<std::uint8_t> out(sizeof h + bytes.size());
  std::memcpy(out.data(), &h, sizeof h);
  if (!bytes.empty()) std::memcpy(out.data() + sizeof h, bytes.data(), bytes.size());
  files::writeAtomic(path, out);
}

void NavMeshCache::drop(std::uint64_t key) {
  for (auto it = memory_.begin(); it != memory_.end(); ++it)
    if (it->first == key) {
      memory_.erase(it);
      break;
    }
  std::string path = fileFor(key);
  if (!path.empty() && files::exists(path)) files::removeFile(path);
}

}  // namespace sp
