#pragma once
// Vertex data of the primitive shapes, in local units: a unit box centred on the origin, a
// sphere of diameter 1, a capsule and a cylinder 2 tall and 1 across along y, a 1 × 1
// plane facing +y, a unit quad facing -z. Triangles wind so the face normal points outward.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/scene_view.h"

namespace sp::render {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

// Round shapes come in coarser levels for items that cover few pixels; boxes and planes
// have their faces cut finer at level 0, for point lights worked out per vertex; quads are
// the same at every level.
constexpr int kDetailLevels = 3;
MeshData buildPrimitive(Primitive p, int detail = 0);

}  // namespace sp::render
