/*
 * Builds each primitive shape and checks its geometry without a renderer: the bounds of its
 * vertices, the length of its normals, and the direction its triangles face.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_data.h"

using namespace sp;
using namespace sp::render;

// Every shape: indices in range, outward winding, and the extent the renderer's callers
// assume when they scale a shape to a part's size.
TEST(MeshData, ShapesHaveTheirExtentAndWindOutward) {
  // Half extents from the origin: a capsule with 1 in y is 2 units tall, and the zero for a plane
  // or quad means it is flat on that axis.
  struct Case {
    Primitive p;
    Vec3 half;
  } cases[] = {
      {Primitive::Box, {0.5f, 0.5f, 0.5f}},    {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
      {Primitive::Capsule, {0.5f, 1.f, 0.5f}}, {Primitive::Cylinder, {0.5f, 1.f, 0.5f}},
      {Primitive::Plane, {0.5f, 0.f, 0.5f}},   {Primitive::Quad, {0.5f, 0.5f, 0.f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.p));
    MeshData m = buildPrimitive(c.p);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // The bounds start inverted, so the first vertex replaces both.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    }
    EXPECT_NEAR(hi.x, c.half.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.half.y, 1e-3f);
    EXPECT_NEAR(hi.z, c.half.z, 1e-3f);
    EXPECT_NEAR(lo.x, -c.half.x, 1e-3f);
    EXPECT_NEAR(lo.y, -c.half.y, 1e-3f);
    int outward = 0, faces = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& d = m.vertices[m.indices[i + 2]];
      // The winding order sets the direction of this cross product, which must agree with the
      // summed vertex normals.
      Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      // A triangle without area has no direction, so it is left out of both counts.
      if (glm::length(n) < 1e-9f) continue;  // pole slivers
      ++faces;
      if (glm::dot(n, a.normal + b.normal + d.normal) > 0.f) ++outward;
    }
    EXPECT_EQ(outward, faces);
  }
}
