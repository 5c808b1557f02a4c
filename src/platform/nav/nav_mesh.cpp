#include "platform/nav/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/nav/nav_state.h"

namespace sp {

NavMesh::Impl::Impl() : filter(new dtQueryFilter()) {}

NavMesh::Impl::~Impl() {
  reset();
  delete filter;
}

// The query object refers to the mesh, so it goes first. Clearing the pointers makes valid() false
// and lets reset run again from the destructor.
void NavMesh::Impl::reset() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(nav);
  query = nullptr;
  nav = nullptr;
}

// ---------------------------------------------------------------- geometry

void NavGeometry::addBox(const Mat4& m, const Vec3& center, const Vec3& size) {
  // The box is kept as a solid besides its triangles, because fillSolids needs its volume.
  solids.push_back({m, center, size});
  int base = static_cast<int>(vertices.size());
  Vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the x, y and z sides: i = 5 is (+x, -y, +z). The face table
    // below relies on this numbering.
    Vec3 c{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    vertices.push_back(Vec3(m * Vec4(center + c, 1.f)));
  }
  // Two triangles per face, wound so that Recast sees the top faces as facing up.
  static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                  {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (auto& f : faces) {
    // Splits the quad along the diagonal from its first to its third corner: {2, 6, 7, 3} gives 2,
    // 6, 7 and 2, 7, 3.
    int tri[6] = {f[0], f[1], f[2], f[0], f[2], f[3]};
    for (int k : tri) indices.push_back(base + k);
  }
}

void NavGeometry::addTriangles(const Mat4& m, const std::vector<Vec3>& verts,
                               const std::vector<int>& idx) {
  // Indices of the added mesh count from its own first vertex, so they are shifted by the number
  // of vertices already held.
  int base = static_cast<int>(vertices.size());
  for (const Vec3& v : verts) vertices.push_back(Vec3(m * Vec4(v, 1.f)));
  // An incomplete triple at the end is ignored, and a triangle with an index out of range is
  // dropped whole, so stored indices stay valid for Recast.
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    bool ok = true;
    for (int k = 0; k < 3; ++k) ok = ok && idx[i + k] >= 0 && idx[i + k] < int(verts.size());
    if (!ok) continue;
    for (int k = 0; k < 3; ++k) indices.push_back(base + idx[i + k]);
  }
}

// ---------------------------------------------------------------- build

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::valid() const {
  return impl_->nav && impl_->query;
}

namespace {

// A grid of 1000 by 1000 cells is exactly at this limit and still counts as small.
constexpr long long kLargeGridCells = 1000000;

// Recast keeps its intermediate products in C structs; these free them on every path.
struct BuildParts {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  // Parts not yet allocated are null, which the Recast free functions accept, so an early return
  // from build needs no cleanup of its own.
  ~BuildParts() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

// Recast sees triangles as surfaces, so a closed box is hollow and the ground inside it would
// be walkable. Fill each box's cells from its lowest to its highest point.
void fillSolids(rcContext* ctx, const NavGeometry& g, const rcConfig& cfg, rcHeightfield& hf) {
  const float cosSlope = std::cos(cfg.walkableSlopeAngle * math::kDegToRad);
  for (const auto& box : g.solids) {
    Bounds wb = Bounds::transformed(box.placement, box.center, box.size);
    Mat4 inv = glm::inverse(box.placement);
    // A w of 0 turns the box's y axis without moving it. abs() below lets an upside-down box count
    // as flat. A box tilted past the slope limit still fills its cells, but as not walkable.
    Vec3 up = glm::normalize(Vec3(box.placement * Vec4(0, 1, 0, 0)));
    unsigned char area = std::abs(up.y) >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA;
    // Cell range under the world box, cut to the grid. With bmin 0 and cells of 0.3, a box from
    // 1.0 to 2.0 covers cells 3 to 6.
    int x0 = std::max(0, static_cast<int>(std::floor((wb.min().x - cfg.bmin[0]) / cfg.cs)));
    int x1 =
        std::min(cfg.width - 1, static_cast<int>(std::floor((wb.max().x - cfg.bmin[0]) / cfg.cs)));
    int z0 = std::max(0, static_cast<int>(std::floor((wb.min().z - cfg.bmin[2]) / cfg.cs)));
    int z1 =
        std::min(cfg.height - 1, static_cast<int>(std::floor((wb.max().z - cfg.bmin[2]) / cfg.cs)));
    // Heights are rounded outwards to whole cells and kept within what a Recast span can store. A
    // box wholly outside that range ends with smax <= smin and is skipped.
    int smin = std::max(0, static_cast<int>(std::floor((wb.min().y - cfg.bmin[1]) / cfg.ch)));
    int smax = std::min(RC_SPAN_MAX_HEIGHT,
                        static_cast<int>(std::ceil((wb.max().y - cfg.bmin[1]) / cfg.ch)));
    if (smax <= smin) continue;
    Vec3 h = box.size * 0.5f;
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        // The world box of a turned box is larger than the box itself, so each cell centre is
        // taken into box space and tested there. The test uses the height of the box's centre and
        // checks x and z, not y.
        Vec3 c{cfg.bmin[0] + (x + 0.5f) * cfg.cs, wb.center.y, cfg.bmin[2] + (z + 0.5f) * cfg.cs};
        Vec3 l = Vec3(inv * Vec4(c, 1.f)) - box.center;
        if (std::abs(l.x) > h.x || std::abs(l.z) > h.z) continue;
        rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                  static_cast<unsigned short>(smax), area, cfg.walkableClimb);
      }
  }
}

}  // namespace

bool NavMesh::build(const NavGeometry& g, const NavMeshBuildSettings& s) {
  // Stored before any check, so the settings change even when the build fails.
  settings_ = s;
  if (g.empty()) {
    log::warn("Navigation mesh: no geometry to build from");
    return false;
  }
  // Recast takes a flat float array; the vertices are passed as one, which is why empty geometry
  // had to return above.
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.indices.size() / 3);

  rcConfig cfg{};
  // The lower bound keeps the divisions below away from zero and limits how fine the grid gets.
  cfg.cs = std::max(0.05f, s.cellSize);
  cfg.ch = std::max(0.05f, s.cellHeight);
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounds against the agent: height and radius up, climb down. With cells 0.25 high, a height of
  // 1.8 needs 8 cells (7.2 rounded up) and a climb of 0.4 allows 1 (1.6 rounded down).
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Recast wants this length in cells: 12 units with cells of 0.25 make 48.
  cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = std::max(0, s.minRegionArea);
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.f;
  cfg.detailSampleMaxError = cfg.ch * 1.f;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Room above the highest surface for the agents standing on it.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  BuildParts p;
  p.hf = rcAllocHeightfield();
  if (!p.hf || !rcCreateHeightfield(&ctx, *p.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                    cfg.ch)) {
    log::error("Navigation mesh: could not make the height field");
    return false;
  }
  // Starts at 0, the null area, since rcMarkWalkableTriangles sets the triangles that are flat
  // enough and leaves the others untouched.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, g.indices.data(), ntris,
                          areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *p.hf,
                            cfg.walkableClimb)) {
    log::error("Navigation mesh: could not rasterise the geometry");
    return false;
  }
  // Must follow the rasterising, whose spans it merges with, and precede the filters and the
  // compact field, which would otherwise see hollow boxes.
  fillSolids(&ctx, g, cfg, *p.hf);
  // The order matters: this filter makes low obstacles walkable, and the next two take walkability
  // away at ledges and under low ceilings. Run last, it could give back what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.hf);
  p.chf = rcAllocCompactHeightfield();
  // Large grids (a whole city) use the quicker sweep partition; small ones the watershed,
  // whose polygons are rounder.
  const bool large = static_cast<long long>(cfg.width) * cfg.height > kLargeGridCells;
  // The chain stops at the first failure. Erosion by the agent's radius comes before the regions
  // so that a path point can be the agent's centre, and the watershed needs the distance field
  // that the monotone partition does without.
  if (!p.chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf, *p.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf) ||
      (large ? !rcBuildRegionsMonotone(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)
             : (!rcBuildDistanceField(&ctx, *p.chf) ||
                !rcBuildRegions(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)))) {
    log::error("Navigation mesh: could not build the walkable regions");
    return false;
  }
  p.cset = rcAllocContourSet();
  p.pmesh = rcAllocPolyMesh();
  p.dmesh = rcAllocPolyMeshDetail();
  if (!p.cset || !p.pmesh || !p.dmesh ||
      !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset) ||
      !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *p.pmesh, *p.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *p.dmesh)) {
    log::error("Navigation mesh: could not build the polygons");
    return false;
  }
  // Recast reports success for an empty result, so this case needs its own test.
  if (p.pmesh->npolys == 0) {
    log::warn("Navigation mesh: nothing walkable in the geometry");
    return false;
  }
  // Tile polygons name their vertices with 16-bit indices, which sets this limit.
  if (p.pmesh->nverts >= 0xffff) {
    log::error("Navigation mesh: too many vertices (", p.pmesh->nverts, ") for one tile");
    return false;
  }
  for (int i = 0; i < p.pmesh->npolys; ++i) {
    // Recast's walkable id becomes area 0 for Detour, whose filter looks up a cost by area. The
    // flag must not be 0, because a default dtQueryFilter passes polygons that share a flag with
    // its include mask.
    if (p.pmesh->areas[i] == RC_WALKABLE_AREA) p.pmesh->areas[i] = 0;
    p.pmesh->flags[i] = 1;
  }

  dtNavMeshCreateParams params{};
  params.verts = p.pmesh->verts;
  params.vertCount = p.pmesh->nverts;
  params.polys = p.pmesh->polys;
  params.polyAreas = p.pmesh->areas;
  params.polyFlags = p.pmesh->flags;
  params.polyCount = p.pmesh->npolys;
  params.nvp = p.pmesh->nvp;
  params.detailMeshes = p.dmesh->meshes;
  params.detailVerts = p.dmesh->verts;
  params.detailVertsCount = p.dmesh->nverts;
  params.detailTris = p.dmesh->tris;
  params.detailTriCount = p.dmesh->ntris;
  // These three are in world units, unlike the values of the same names in cfg, which count cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, p.pmesh->bmin);
  rcVcopy(params.bmax, p.pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree speeds up finding the polygons near a point, which the queries below begin with.
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
    log::error("Navigation mesh: could not pack the mesh");
    return false;
  }
  // The buffer comes from Detour's allocator, so it is copied into a vector and given back with
  // dtFree.
  std::vector<std::uint8_t> bytes(navData, navData + navDataSize);
  dtFree(navData);
  return adopt(std::move(bytes));
}

// ---------------------------------------------------------------- load

namespace {

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8. Detour pads the sections of a tile
// this way.
int align4(int x) {
  return (x + 3) & ~3;
}

// The size a tile with this header must have, or -1 for impossible counts.
long long expectedTileSize(const dtMeshHeader& h) {
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // The upper bound of 16777216 keeps the int products below from overflowing: 12 bytes per vertex
  // make 201326592 at most.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return -1;
  long long size = align4(sizeof(dtMeshHeader));
  size += align4(static_cast<int>(sizeof(float) * 3 * h.vertCount));
  size += align4(static_cast<int>(sizeof(dtPoly) * h.polyCount));
  size += align4(static_cast<int>(sizeof(dtLink) * h.maxLinkCount));
  size += align4(static_cast<int>(sizeof(dtPolyDetail) * h.detailMeshCount));
  size += align4(static_cast<int>(sizeof(float) * 3 * h.detailVertCount));
  size += align4(static_cast<int>(sizeof(unsigned char) * 4 * h.detailTriCount));
  size += align4(static_cast<int>(sizeof(dtBVNode) * h.bvNodeCount));
  size += align4(static_cast<int>(sizeof(dtOffMeshConnection) * h.offMeshConCount));
  return size;
}

// Polygons must only name vertices the tile has.
bool polygonsInRange(const std::vector<std::uint8_t>& bytes, const dtMeshHeader& h) {
  // Polygons follow the header and the vertices in a tile. The offset and the loop trust the
  // counts in h, so expectedTileSize must have matched the buffer first.
  std::size_t off = align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * h.vertCount);
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly;
    // Copied out because the bytes carry no alignment promise for dtPoly.
    std::memcpy(&poly, bytes.data() + off + i * sizeof(dtPoly), sizeof(dtPoly));
    if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
    for (int k = 0; k < poly.vertCount; ++k)
      if (poly.verts[k] >= h.vertCount) return false;
  }
  return true;
}

}  // namespace

bool NavMesh::load(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < sizeof(dtMeshHeader)) {
    log::warn("Navigation mesh: cached data too short (", bytes.size(), " bytes)");
    return false;
  }
  dtMeshHeader h;
  // The header is copied to a local for the same alignment reason, after the length test has made
  // sure it is all there.
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    log::warn("Navigation mesh: cached data is not a navigation mesh of this version");
    return false;
  }
  // The left side must stay first: it proves that the polygon section lies within the bytes before
  // polygonsInRange reads it.
  if (expectedTileSize(h) != static_cast<long long>(bytes.size()) || !polygonsInRange(bytes, h)) {
    log::warn("Navigation mesh: cached data is torn");
    return false;
  }
  // The header records just these three settings; the others keep the values they had before the
  // load.
  settings_.agentHeight = h.walkableHeight;
  settings_.agentRadius = h.walkableRadius;
  settings_.agentMaxClimb = h.walkableClimb;
  return adopt(bytes);
}

bool NavMesh::load(const std::vector<std::uint8_t>& bytes, const NavMeshBuildSettings& built) {
  if (!load(bytes)) return false;
  settings_ = built;
  return true;
}

// Drops the old mesh before trying the new one, so after a failure valid() is false and data_ is
// empty. The bytes are stored at the end, once both the mesh and the query have started.
bool NavMesh::adopt(std::vector<std::uint8_t> bytes) {
  impl_->reset();
  data_.clear();
  // Detour keeps (and edits) its own copy of the tile.
  auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
  std::memcpy(copy, bytes.data(), bytes.size());
  // With DT_TILE_FREE_DATA the mesh owns the copy once init succeeds and frees it in reset, so it
  // must not be freed here after that.
  impl_->nav = dtAllocNavMesh();
  if (!impl_->nav ||
      dtStatusFailed(impl_->nav->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(copy);  // a refused tile stays ours
    impl_->reset();
    log::error("Navigation mesh: Detour refused the mesh");
    return false;
  }
  impl_->query = dtAllocNavMeshQuery();
  // The second argument caps the search nodes. A search that runs out of them can return a partial
  // path.
  if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->nav, 4096))) {
    impl_->reset();
    log::error("Navigation mesh: could not start the path finder");
    return false;
  }
  data_ = std::move(bytes);
  return true;
}

// ---------------------------------------------------------------- queries

bool NavMesh::samplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
  // Written as a negated comparison so that NaN is refused as well as negative distances.
  if (!valid() || !(maxDistance >= 0.f)) return false;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour reports success even when no polygon lies in the box, leaving ref at 0, so both are
  // tested.
  if (dtStatusFailed(impl_->query->findNearestPoly(&point.x, ext, impl_->filter, &ref, nearest)) ||
      !ref)
    return false;
  Vec3 n{nearest[0], nearest[1], nearest[2]};
  // Detour searches a box, whose corners lie farther away than maxDistance. With a limit of 1, a
  // point offset by (1, 1, 0) is in the box but 1.41 away, and is refused.
  if (glm::length(n - point) > maxDistance) return false;
  out = n;
  return true;
}

bool NavMesh::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                       float snap) const {
  corners.clear();
  if (!valid()) return false;
  float ext[3] = {snap, snap, snap};
  dtPolyRef a = 0, b = 0;
  float pa[3], pb[3];
  // The status is not read: a failed search leaves the reference at 0, which the test below
  // catches.
  impl_->query->findNearestPoly(&from.x, ext, impl_->filter, &a, pa);
  impl_->query->findNearestPoly(&to.x, ext, impl_->filter, &b, pb);
  if (!a || !b) return false;
  constexpr int kMaxPolys = 512;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  // If the goal cannot be reached, Detour returns the polygons leading to the closest one it
  // found.
  impl_->query->findPath(a, b, pa, pb, impl_->filter, polys, &npolys, kMaxPolys);
  if (npolys == 0) return false;
  float end[3];
  dtVcopy(end, pb);
  // On such a partial path the end is moved onto the last polygon reached. The function then still
  // returns true, so a caller who needs full arrival must compare the last corner with `to`.
  if (polys[npolys - 1] != b) impl_->query->closestPointOnPoly(polys[npolys - 1], pb, end, nullptr);
  float straight[kMaxPolys * 3];
  int n = 0;
  impl_->query->findStraightPath(pa, end, polys, npolys, straight, nullptr, nullptr, &n, kMaxPolys);
  for (int i = 0; i < n; ++i)
    corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return !corners.empty();
}

Bounds NavMesh::bounds() const {
  if (!valid()) return {};
  // The mesh is started from one tile, so tile 0 holds it all. The cast selects the const getTile,
  // the overload that is public.
  const dtMeshTile* t = static_cast<const dtNavMesh*>(impl_->nav)->getTile(0);
  if (!t || !t->header) return {};
  return Bounds::fromMinMax({t->header->bmin[0], t->header->bmin[1], t->header->bmin[2]},
                            {t->header->bmax[0], t->header->bmax[1], t->header->bmax[2]});
}

int NavMesh::polygonCount() const {
  if (!valid()) return 0;
  const dtMeshTile* t = static_cast<const dtNavMesh*>(impl_->nav)->getTile(0);
  // An empty slot has no header, so it counts as 0 polygons.
  return t && t->header ? t->header->polyCount : 0;
}

}  // namespace sp
