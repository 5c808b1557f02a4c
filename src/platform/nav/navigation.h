#pragma once
// Navigation: an engine system holding the level's navigation mesh and the crowd of agents on
// it. Agents move once per frame, after the components' onUpdate, on game time.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"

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
  Engine& engine_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavAgent*> agents_;
};

inline Navigation& navigation() {
  return Navigation::of(Engine::get());
}

}  // namespace sp
