#pragma once
// A navigation mesh: the walkable surface of a level, built from triangles (usually the static
// colliders of a scene), with nearest-point and path queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/physics/layers.h"

namespace sp {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.f;
  float agentMaxClimb = 0.4f;  // step height
  float agentMaxSlope = 45.f;  // degrees
  float cellSize = 0.3f;       // horizontal voxel size
  float cellHeight = 0.2f;
  // Colliders on layers outside this mask are not part of the walkable world.
  std::uint32_t layerMask = kDefaultQueryMask;
  // Regions smaller than this (in cells) are dropped (specks on roofs and ledges).
  int minRegionArea = 8 * 8;
};

// What to build from: triangles (positions and index triples) and solid boxes. Boxes are
// filled, so the ground they stand on is not walkable inside them.
struct NavGeometry {
  struct SolidBox {
    Mat4 placement{1.f};
    Vec3 center{0.f};
    Vec3 size{1.f};
  };
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  std::vector<SolidBox> solids;
  void addBox(const Mat4& placement, const Vec3& center, const Vec3& size);
  void addTriangles(const Mat4& placement, const std::vector<Vec3>& verts,
                    const std::vector<int>& idx);
  bool empty() const { return indices.empty(); }
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from triangles; false (and a log line) when nothing walkable comes out.
  bool build(const NavGeometry& geometry, const NavMeshBuildSettings& settings);
  // The built mesh as bytes (to cache it) and back. Torn or foreign bytes are refused.
  const std::vector<std::uint8_t>& data() const { return data_; }
  bool load(const std::vector<std::uint8_t>& bytes);
  // The same, for bytes built from `built` (a cache keyed by them): queries see those settings.
  bool load(const std::vector<std::uint8_t>& bytes, const NavMeshBuildSettings& built);
  bool valid() const;

  // The nearest point on the mesh, found only when it lies within `maxDistance` (straight
  // line) of `point`.
  bool samplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
  // Corner points of the path from one point to another (both snapped to the mesh within
  // `snap`); false when either end is off the mesh. A partial path ends as close as it gets.
  bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                float snap = 2.f) const;
  Bounds bounds() const;
  int polygonCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  bool adopt(std::vector<std::uint8_t> bytes);
  std::unique_ptr<Impl> impl_;
  std::vector<std::uint8_t> data_;
  NavMeshBuildSettings settings_;
};

}  // namespace sp
