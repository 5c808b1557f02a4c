/*
 * Turns scene geometry into a single-tile Detour mesh and steps a crowd of agents on it, giving a
 * paired benchmark its library side. RawMesh::build voxelises the triangles, fills the solid
 * boxes, filters and erodes the result, then traces it into polygons that Detour packs. RawCrowd
 * borrows the finished dtNavMesh, so build must have succeeded before a crowd is constructed, and
 * the mesh must neither be rebuilt nor destroyed while that crowd lives. Agents are added next and
 * from then on addressed by the order in which they were added.
 */
#pragma once
// The navigation side of the benchmark city done with Recast and Detour alone: the same
// triangles, the same solid-box filling (a closed box is otherwise hollow to Recast), the same
// build settings, and a crowd with the same agent and avoidance settings as the engine's.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"

namespace benchnav {

class RawMesh {
 public:
  RawMesh() = default;
  // Both pointers are owned and freed in the destructor, so a copy would free them twice.
  RawMesh(const RawMesh&) = delete;
  RawMesh& operator=(const RawMesh&) = delete;
  ~RawMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(nav_);
  }
  // Borrowed pointer: null until a build succeeds, and dangling after the next successful build.
  dtNavMesh* nav() const { return nav_; }

  // The polygon count, or 0 when the build failed.
  int build(const sp::NavGeometry& g, const sp::NavMeshBuildSettings& s) {
    // Reads the vertices as a flat float array, so the geometry must hold at least one vertex.
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(g.indices.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes become whole cells, rounded to the cautious side: height and radius up, climb down. A
    // radius of 0.4 with 0.5 cells gives ceil(0.8) = 1 cell, so walls are kept 0.5 away.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses to pack polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Adds headroom above the highest vertex. The grid's width and height come from x and z alone,
    // so this adds no columns.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    // Zero is the null area. Marking only touches triangles within the slope limit, so steep ones
    // keep this value.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, g.indices.data(), ntris,
                            areas.data());
    rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *hf,
                         cfg.walkableClimb);
    // Has to come before the filters, which judge ledges and headroom from the spans present;
    // after them, a box's interior would still count as open space.
    fillSolids(&ctx, g, cfg, *hf);
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    rcFreeHeightField(hf);
    // Shrinks the walkable area by the agent's radius, so that a path for the agent's centre keeps
    // its body off the walls.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    // Large grids take the cheaper monotone partition, which needs no distance field. 1000 x 1000
    // cells still use the watershed; 1001 x 1000 do not. The product is widened first so it cannot
    // overflow an int.
    if (static_cast<long long>(cfg.width) * cfg.height > 1000000) {
      rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    } else {
      rcBuildDistanceField(&ctx, *chf);
      rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    }
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                          *dmesh);
    // Kept until here because the detail mesh samples its heights from the compact field.
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    for (int i = 0; i < pmesh->npolys; ++i) {
      if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
      // A Detour query filter passes a polygon only if it shares a flag with it, so flags left at
      // zero would make the mesh unusable.
      pmesh->flags[i] = 1;
    }
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    bool packed = dtCreateNavMeshData(&params, &data, &size);
    // Copied out because the polygon mesh is freed before the count is returned.
    const int polys = pmesh->npolys;
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    if (!packed) return 0;
    // Reached only once packing has worked, so a failed pack leaves the previous mesh in place.
    // The query goes first since it points into the mesh; on a first build both are null, which
    // Detour's free functions accept.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(nav_);
    nav_ = dtAllocNavMesh();
    // The flag hands the packed data to the mesh, which frees it with the tile.
    nav_->init(data, size, DT_TILE_FREE_DATA);
    query_ = dtAllocNavMeshQuery();
    query_->init(nav_, 4096);
    return polys;
  }

 private:
  // Adds one solid span per grid column whose centre lies within a box's footprint. The box's
  // world bounds give the range of columns and the height; the test in the box's own space then
  // drops the corners a turned box does not cover.
  static void fillSolids(rcContext* ctx, const sp::NavGeometry& g, const rcConfig& cfg,
                         rcHeightfield& hf) {
    const float cosSlope = std::cos(cfg.walkableSlopeAngle * sp::math::kDegToRad);
    for (const auto& box : g.solids) {
      sp::Bounds wb = sp::Bounds::transformed(box.placement, box.center, box.size);
      sp::Mat4 inv = glm::inverse(box.placement);
      sp::Vec3 up = glm::normalize(sp::Vec3(box.placement * sp::Vec4(0, 1, 0, 0)));
      // The absolute value lets a box that is upside down count as level too.
      unsigned char area = std::abs(up.y) >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
      // Clamping keeps indices on the grid; a box wholly beside it ends with x1 < x0 or z1 < z0,
      // and its loops do not run.
      int x0 = std::max(0, static_cast<int>(std::floor((wb.min().x - cfg.bmin[0]) / cfg.cs)));
      int x1 = std::min(cfg.width - 1,
                        static_cast<int>(std::floor((wb.max().x - cfg.bmin[0]) / cfg.cs)));
      int z0 = std::max(0, static_cast<int>(std::floor((wb.min().z - cfg.bmin[2]) / cfg.cs)));
      int z1 = std::min(cfg.height - 1,
                        static_cast<int>(std::floor((wb.max().z - cfg.bmin[2]) / cfg.cs)));
      int smin = std::max(0, static_cast<int>(std::floor((wb.min().y - cfg.bmin[1]) / cfg.ch)));
      int smax = std::min(RC_SPAN_MAX_HEIGHT,
                          static_cast<int>(std::ceil((wb.max().y - cfg.bmin[1]) / cfg.ch)));
      // Nothing to fill: the box lies outside the vertical range, or is flat and exactly on a cell
      // boundary.
      if (smax <= smin) continue;
      sp::Vec3 h = box.size * 0.5f;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          sp::Vec3 c{cfg.bmin[0] + (x + 0.5f) * cfg.cs, wb.center.y,
                     cfg.bmin[2] + (z + 0.5f) * cfg.cs};
          sp::Vec3 l = sp::Vec3(inv * sp::Vec4(c, 1.f)) - box.center;
          // For a 2 x 2 box turned 45 degrees the bounds reach 1.41 each way, but a column at
          // (1.2, 1.2) from the centre is 1.70 along a local axis, over the half size of 1, and is
          // skipped.
          if (std::abs(l.x) > h.x || std::abs(l.z) > h.z) continue;
          // Overlapping spans merge. Where their tops differ by no more than walkableClimb the
          // higher area id wins, so a walkable top stays walkable.
          rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                    static_cast<unsigned short>(smax), area, cfg.walkableClimb);
        }
    }
  }

  dtNavMesh* nav_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
};

class RawCrowd {
 public:
  explicit RawCrowd(const RawMesh& mesh) : crowd_(dtAllocCrowd()) {
    // Room for 512 agents of radius up to 2. Detour derives its search box from that radius: 4
    // units each way in x and z, 3 in y.
    crowd_->init(512, 2.f, mesh.nav());
    // Changes a copy of slot 0 and stores it back; fields not named here keep Detour's defaults.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &p);
  }
  ~RawCrowd() { dtFreeCrowd(crowd_); }
  RawCrowd(const RawCrowd&) = delete;
  RawCrowd& operator=(const RawCrowd&) = delete;

  void add(const sp::Vec3& at, const sp::NavAgent& a) {
    // Zeroed, so the agent uses avoidance slot 0, tuned in the constructor, and query filter 0,
    // the one setDestination searches with.
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // ids_ and positions_ grow together: entry i of both belongs to the i-th agent added.
    ids_.push_back(crowd_->addAgent(&at.x, &p));
    positions_.emplace_back(at);
  }
  void setDestination(int i, const sp::Vec3& to) {
    dtPolyRef ref = 0;
    float nearest[3];
    crowd_->getNavMeshQuery()->findNearestPoly(&to.x, crowd_->getQueryHalfExtents(),
                                               crowd_->getFilter(0), &ref, nearest);
    // With no polygon inside the search box ref stays 0 and the agent keeps its former target.
    if (ref) crowd_->requestMoveTarget(ids_[static_cast<std::size_t>(i)], ref, nearest);
  }
  // One step, and where everyone is now (what a game would read back).
  void update(float dt) {
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      const dtCrowdAgent* ag = crowd_->getAgent(ids_[i]);
      positions_[i] = {ag->npos[0], ag->npos[1], ag->npos[2]};
    }
  }

 private:
  dtCrowd* crowd_;
  std::vector<int> ids_;
  std::vector<sp::Vec3> positions_;
};

}  // namespace benchnav
