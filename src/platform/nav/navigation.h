#pragma once
// Navigation: an engine system holding the level's navigation mesh and the crowd of agents on
// it. Agents move once per frame, after the components' onUpdate, on game time.
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"

namespace sp {

class NavAgent;

class Navigation : public EngineSystem {
 public:
  explicit Navigation(Engine& engine);
  ~Navigation() override;
  static Navigation& of(Engine& engine);

  // Builds the mesh from the static, solid colliders of the loaded scenes (walkable ground
  // included) whose layer is in the settings' mask. Agents move onto the new mesh.
  bool buildFromScene(const NavMeshBuildSettings& settings = {});
  bool build(const NavGeometry& geometry, const NavMeshBuildSettings& settings = {});
  // A cached mesh (NavMesh::data()); false for torn or foreign bytes.
  bool load(const std::vector<std::uint8_t>& bytes);

  // The mesh of the loaded scenes for a level's start: kept when it is already the mesh of
  // this geometry and these settings, else taken from the cache, else built (and cached).
  // With `background`, a build runs on a worker thread: the level starts without a mesh and
  // it arrives at the start of the frame after the build ends, through the main-thread queue
  // (agents join it then); `meshReady` tells when.
  enum class Prepared { Kept, Cached, Built, Building, Failed };
  Prepared prepareFromScene(const NavMeshBuildSettings& settings, bool background);
  bool building() const;
  // Waits for a background build (tests, benchmarks, the quit).
  void finishBuilding();
  // Raised on the main thread when a background build's mesh is in place (false: it failed).
  Event<bool> meshReady;
  NavMeshCache& cache() { return cache_; }
  void clear();
  bool hasMesh() const;
  NavMesh* mesh() const { return mesh_.get(); }
  // The static, solid colliders of the loaded scenes as triangles.
  NavGeometry sceneGeometry(std::uint32_t layerMask = kDefaultQueryMask) const;

  bool samplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
  bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  // Most agents the crowd holds at once.
  static constexpr int kMaxAgents = 512;
  static constexpr float kMaxAgentRadius = 2.f;

  void onUpdate() override;
  // One crowd step of `dt` seconds (the frame's update; benchmarks call it directly).
  void updateAgents(float dt);
  int agentCount() const { return static_cast<int>(agents_.size()); }

  // Used by agents.
  void addAgent(NavAgent& a);
  void removeAgent(NavAgent& a);
  struct Crowd;
  Crowd* crowd() const { return crowd_.get(); }

 private:
  void resetCrowd();
  bool adoptBytes(std::uint64_t key, const std::vector<std::uint8_t>& bytes,
                  const NavMeshBuildSettings& settings);
  void collectBuild(std::uint64_t key);
  void takeBuild(std::size_t job);
  Engine& engine_;
  NavMeshCache cache_;
  std::uint64_t meshKey_ = 0;  // 0: no mesh, or one not made through the cache
  struct Job {
    std::uint64_t key;
    NavMeshBuildSettings settings;
    std::future<std::vector<std::uint8_t>> bytes;
  };
  std::vector<Job> jobs_;
  std::uint64_t wantedKey_ = 0;  // the background build the level waits for
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavAgent*> agents_;
};

inline Navigation& navigation() {
  return Navigation::of(Engine::get());
}

}  // namespace sp
