#include "platform/render/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace sp::render {

namespace {

constexpr float kPi = math::kPi;

// The corners must go round the quad, since its two triangles share the diagonal from a to c. Each
// quad has its own four vertices, so neighbouring faces can keep different normals along a common
// edge.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0.f, 1.f}});
  m.vertices.push_back({b, n, {1.f, 1.f}});
  m.vertices.push_back({c, n, {1.f, 0.f}});
  m.vertices.push_back({d, n, {0.f, 0.f}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// `cells` × `cells` quads a face: point lights are worked out per vertex, so a box near one
// needs corners inside its faces.
MeshData box(int cells) {
  MeshData m;
  const float h = 0.5f;
  // Each face: four corners going round, normal outward.
  Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& f : n) {
    Vec3 u = std::abs(f.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 v = glm::cross(f, u);
    Vec3 c = f * h;
    const float step = 1.f / static_cast<float>(cells);
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        float s0 = i * step, s1 = s0 + step, t0 = j * step, t1 = t0 + step;
        auto at = [&](float s, float t) { return c + u * (s - h) + v * (t - h); };
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({at(s0, t0), f, {s0, 1.f - t0}});
        m.vertices.push_back({at(s1, t0), f, {s1, 1.f - t0}});
        m.vertices.push_back({at(s1, t1), f, {s1, 1.f - t1}});
        m.vertices.push_back({at(s0, t1), f, {s0, 1.f - t1}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
  }
  return m;
}

// A surface of revolution round y: rings of (radius, y, normal) profile points.
struct ProfilePoint {
  float radius;
  float y;
  Vec2 normal;  // (radial, y)
};

// Joins neighbouring rings with two triangles per segment. The profile needs at least two points,
// because the texture coordinate divides by its size minus one.
MeshData lathe(const std::vector<ProfilePoint>& profile, int segments) {
  MeshData m;
  for (size_t r = 0; r < profile.size(); ++r) {
    // One vertex more than there are segments: the last lies on the first but has u = 1, so a
    // texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * kPi * s / segments;
      float cx = std::cos(a), cz = std::sin(a);
      const auto& p = profile[r];
      Vec3 pos{p.radius * cx, p.y, p.radius * cz};
      Vec3 nrm = glm::normalize(Vec3{p.normal.x * cx, p.normal.y, p.normal.x * cz});
      m.vertices.push_back({pos, nrm, {float(s) / segments, float(r) / (profile.size() - 1)}});
    }
  }
  auto ring = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a and b lie on one ring, c and d on the next. With 20 segments a ring holds 21 vertices,
      // so r = 1, s = 0 gives 21, 22, 42 and 43.
      std::uint32_t a = r * ring + s, b = a + 1, c = a + ring, d = c + 1;
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  return m;
}

MeshData sphere(float radius, float yOffsetTop, float yOffsetBottom, int rings, int segments) {
  // Hemispheres pushed apart by the offsets make a capsule.
  std::vector<ProfilePoint> profile;
  // Runs from the bottom pole to the top pole, where the radius shrinks to nothing.
  for (int i = 0; i <= rings; ++i) {
    float t = -kPi / 2 + kPi * i / rings;
    float y = radius * std::sin(t), rad = radius * std::cos(t);
    // The equator is doubled to form the capsule's straight wall, so a capsule needs an even ring
    // count. With 12 rings this is i = 6, giving radius 0.5 at both y = -0.5 and y = 0.5; the
    // poles then lie at -1 and 1.
    if (2 * i == rings && yOffsetTop != yOffsetBottom) {
      profile.push_back({rad, yOffsetBottom, {1.f, 0.f}});
      profile.push_back({rad, yOffsetTop, {1.f, 0.f}});
      continue;
    }
    float off = 2 * i < rings ? yOffsetBottom : yOffsetTop;
    profile.push_back({rad, y + off, {std::cos(t), std::sin(t)}});
  }
  return lathe(profile, segments);
}

MeshData cylinder(int segments) {
  MeshData m = lathe({{0.5f, -1.f, {1, 0}}, {0.5f, 1.f, {1, 0}}}, segments);
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap ? 1.f : -1.f;
    Vec3 n{0, y, 0};
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      float a = 2.f * kPi * s / segments;
      m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)},
                            n,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
      m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
  return m;
}

// Winding fixed from the normals, so every generator can list corners in any order.
void windOutward(MeshData& m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    // The cross product gives the side the triangle faces by its corner order. If it points
    // against the summed vertex normals, swapping two corners turns it round. The plane's first
    // triangle gives a downward normal against normals pointing up, so it is swapped.
    Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f)
      std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

}  // namespace

MeshData buildPrimitive(Primitive p, int detail) {
  // Rings and segments of the round shapes per detail level (0 finest).
  static constexpr int kRings[kDetailLevels] = {12, 8, 4};
  static constexpr int kSegments[kDetailLevels] = {20, 12, 8};
  static constexpr int kCylinderSegments[kDetailLevels] = {24, 12, 8};
  detail = std::clamp(detail, 0, kDetailLevels - 1);
  MeshData m;
  switch (p) {
    case Primitive::Box:
      // The finest level is for boxes a point light reaches.
      m = box(detail == 0 ? 4 : 1);
      break;
    case Primitive::Sphere:
      m = sphere(0.5f, 0.f, 0.f, kRings[detail], kSegments[detail]);
      break;
    case Primitive::Capsule:
      m = sphere(0.5f, 0.5f, -0.5f, kRings[detail], kSegments[detail]);
      break;
    case Primitive::Cylinder:
      m = cylinder(kCylinderSegments[detail]);
      break;
    case Primitive::Plane: {
      // A grid, not one quad: light and fog are worked out per vertex, and ground planes are
      // large. The coarser levels are for the tiles a large plane is cut into.
      const int kCells = detail == 0 ? 16 : 4;
      for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
          float x0 = -0.5f + float(x) / kCells, x1 = x0 + 1.f / kCells;
          float z0 = -0.5f + float(z) / kCells, z1 = z0 + 1.f / kCells;
          addQuad(m, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0});
        }
      break;
    }
    case Primitive::Quad:
      addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
              {0, 0, -1});
      break;
    default:
      break;
  }
  windOutward(m);
  return m;
}

}  // namespace sp::render
