#include "scenes/gameplay/city_builder.h"

#include <cmath>

#include "level/manager/game_layers.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"

namespace scenes::gameplay {

namespace {

using sp::Vec3;
using sp::Vec4;

constexpr float kStoreyHeight = 3.5f;
constexpr float kWindowBay = 4.f;
const Vec4 kAsphalt{0.17f, 0.17f, 0.19f, 1.f};
const Vec4 kSidewalk{0.62f, 0.6f, 0.57f, 1.f};
const Vec4 kGrass{0.26f, 0.52f, 0.22f, 1.f};
const Vec4 kPlaza{0.74f, 0.68f, 0.58f, 1.f};
const Vec4 kLane{0.95f, 0.95f, 0.9f, 1.f};
const Vec4 kCentreLine{0.95f, 0.78f, 0.15f, 1.f};
const Vec4 kTrunk{0.4f, 0.26f, 0.13f, 1.f};
const Vec4 kCrown{0.18f, 0.45f, 0.16f, 1.f};
const Vec4 kRamp{0.55f, 0.35f, 0.2f, 1.f};

// A light facade with one dark window per bay and storey; tiled over each building.
sp::TexturePtr windowTexture() {
  // Made on the first call and then shared by all buildings, which differ only in colour and
  // tiling.
  static sp::TexturePtr tex = [] {
    const int w = 16, h = 16;
    std::vector<std::uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The window covers columns 3 to 12 and rows 4 to 12, so a light border is left on all
        // sides and tiled windows never touch.
        const bool window = x >= 3 && x <= 12 && y >= 4 && y <= 12;
        // Rows follow each other with four bytes a pixel: x = 3, y = 4 starts at byte (4 * 16 + 3)
        // * 4 = 268.
        std::uint8_t* p = &px[(y * w + x) * 4];
        p[0] = window ? 40 : 235;
        p[1] = window ? 60 : 235;
        p[2] = window ? 95 : 235;
        p[3] = 255;
      }
    return sp::Texture::fromRgba("Windows", w, h, std::move(px));
  }();
  return tex;
}

// The centre is a world position, whatever the parent's own place. Collider and mesh get the same
// size, so what is seen is what is hit.
sp::SceneObject& solidBox(sp::SceneObject& parent, const std::string& name, const Vec3& centre,
                          const Vec3& size, const Vec4& color) {
  sp::SceneObject& o = parent.createChild(name);
  o.setLayer(layers::kCity);
  o.transform().setPosition(centre);
  o.addComponent<sp::BoxCollider>(size);
  paintBox(o, size, color);
  return o;
}

void addBuilding(sp::SceneObject& parent, const CityBuilding& b, float base, int n) {
  const Vec3 size{b.width, b.height, b.depth};
  // Boxes are placed by their centre, hence the half height: a 20 m building on a 0.2 m sidewalk
  // is centred at 10.2 and stands exactly on it.
  auto& o = solidBox(parent, "Building" + std::to_string(n), Vec3{b.x, base + b.height * 0.5f, b.z},
                     size, b.color);
  // paintBox made a new material for this object, so changing it here leaves other buildings
  // alone.
  auto& m = o.getComponent<sp::MeshRenderer>()->material();
  m.mainTexture = windowTexture();
  // Whole numbers of tiles keep windows from being cut at the edges, and the minimum of 1 keeps
  // small buildings from getting none. The longer side sets the count: 10 by 17 m and 21 m high
  // gives 17 / 4 = 4.25, so 4 bays, and 21 / 3.5 = 6 storeys.
  m.mainTextureScale = {std::max(1.f, std::round(std::max(b.width, b.depth) / kWindowBay)),
                        std::max(1.f, std::round(b.height / kStoreyHeight))};
  // A roof ledge, so the tops read as roofs.
  auto& roof = o.createChild("Roof");
  // The ledge is 0.5 thick, so raising its centre by 0.25 above the building's top rests it on the
  // roof.
  roof.transform().setLocalPosition({0.f, b.height * 0.5f + 0.25f, 0.f});
  // The factor darkens the colour but scales alpha too; adding 0.3 brings an alpha of 1 back to 1.
  paintBox(roof, {b.width + 0.6f, 0.5f, b.depth + 0.6f}, b.color * 0.7f + Vec4(0, 0, 0, 0.3f));
}

void addTree(sp::SceneObject& parent, float x, float z, float base, int n) {
  auto& t = parent.createChild("Tree" + std::to_string(n));
  t.setLayer(layers::kCity);
  t.transform().setPosition({x, base, z});
  // Only the trunk is solid; the crown gets no collider, so bodies and shots pass through the
  // leaves.
  t.addComponent<sp::BoxCollider>(Vec3{0.5f, 3.f, 0.5f}, Vec3{0.f, 1.5f, 0.f});
  auto& trunk = t.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Cylinder,
                                                 std::make_shared<sp::Material>("Trunk", kTrunk));
  trunk.meshScale = {0.5f, 3.f, 0.5f};
  trunk.meshOffset = {0.f, 1.5f, 0.f};
  auto& crown = t.createChild("Crown");
  crown.transform().setLocalPosition({0.f, 4.f, 0.f});
  auto& c = crown.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Sphere,
                                                 std::make_shared<sp::Material>("Crown", kCrown));
  c.meshScale = Vec3{3.2f};
}

void addRamp(sp::SceneObject& parent, const CityRamp& r, float base, int n) {
  // The box is tilted, so its depth must be the slanted length and not the ground length. A ramp 4
  // long and 3 high gives a slope of 5 and a pitch of about 36.9 degrees.
  const float pitch = std::atan2(r.height, r.length) * sp::math::kRadToDeg;
  const float slope = std::sqrt(r.length * r.length + r.height * r.height);
  auto& o = parent.createChild("Ramp" + std::to_string(n));
  o.setLayer(layers::kCity);
  // Half the rise puts the centre midway up; the further 0.25 is half the box's thickness, which
  // brings the driving surface rather than the middle of the box close to the wanted line.
  o.transform().setPosition({r.x, base + r.height * 0.5f - 0.25f, r.z});
  o.transform().setRotation(sp::math::fromEuler(-pitch, r.yaw, 0.f));
  const Vec3 size{r.width, 0.5f, slope};
  o.addComponent<sp::BoxCollider>(size);
  paintBox(o, size, kRamp);
}

void addBlock(sp::SceneObject& city, const CityLayout& layout, const CityBlock& b, int n) {
  const float h = layout.sidewalkHeight;
  const float w = b.maxX - b.minX, d = b.maxZ - b.minZ;
  const Vec3 centre{(b.minX + b.maxX) * 0.5f, 0.f, (b.minZ + b.maxZ) * 0.5f};
  auto& block = city.createChild("Block" + std::to_string(n));
  block.transform().setPosition(centre);
  // The raised sidewalk covers the whole block; parks and plazas lie on it.
  solidBox(block, "Sidewalk", centre + Vec3{0.f, h * 0.5f, 0.f}, {w, h, d}, kSidewalk);
  const float inset = layout.sidewalkWidth;
  if (b.kind == "park" || b.kind == "plaza") {
    auto& ground = block.createChild(b.kind == "park" ? "Grass" : "Paving");
    // The sheet is 0.02 thick, so its underside lies on the sidewalk's top and its upper face is
    // clear of it, which avoids flicker between the two. It has no collider: the sidewalk below
    // carries the weight.
    ground.transform().setPosition(centre + Vec3{0.f, h + 0.01f, 0.f});
    paintBox(ground, {w - 2.f * inset, 0.02f, d - 2.f * inset}, b.kind == "park" ? kGrass : kPlaza);
  }
  // Numbers restart for each kind and each block, so a name such as "Tree0" is unique only within
  // its block.
  int i = 0;
  for (const auto& bd : b.buildings) addBuilding(block, bd, h, i++);
  i = 0;
  for (const auto& t : b.trees) addTree(block, t.x, t.z, h, i++);
  i = 0;
  for (const auto& r : b.ramps) addRamp(block, r, h, i++);
}

// Dashed centre lines and solid edge lines along one street between two crossings.
void addMarkings(sp::SceneObject& parent, bool alongX, float fixed, float from, float to,
                 float roadWidth, int& n) {
  const float len = to - from;
  // Stretches of 2 m or less get no markings at all.
  if (len <= 2.f) return;
  // The counter is the caller's and runs on through all streets, so every marking gets its own
  // name.
  auto line = [&](float offset, float start, float length, const Vec4& color, float width) {
    auto& o = parent.createChild("Marking" + std::to_string(n++));
    const float mid = start + length * 0.5f;
    o.transform().setPosition(alongX ? Vec3{mid, 0.01f, fixed + offset}
                                     : Vec3{fixed + offset, 0.01f, mid});
    paintBox(o, alongX ? Vec3{length, 0.02f, width} : Vec3{width, 0.02f, length}, color);
  };
  // Edge lines run 0.6 m inside the kerbs: a 12 m road has them 5.4 m either side of its centre.
  const float edge = roadWidth * 0.5f - 0.6f;
  line(-edge, from, len, kLane, 0.15f);
  line(edge, from, len, kLane, 0.15f);
  const float dash = 3.f, gap = 4.f;
  // Dashes stay 2 m clear of both ends. On a 20 m stretch they start at 2 and 9; one at 16 would
  // end at 19, past the limit of 18, so it is dropped.
  for (float s = from + 2.f; s + dash <= to - 2.f; s += dash + gap)
    line(0.f, s, dash, kCentreLine, 0.2f);
}

}  // namespace

// The size goes into the mesh scale and not the object's transform, so children such as the roof
// ledge are not stretched with it.
void paintBox(sp::SceneObject& o, const Vec3& size, const Vec4& color, const Vec3& offset) {
  auto& r = o.addComponent<sp::MeshRenderer>(sp::PrimitiveMesh::Box,
                                             std::make_shared<sp::Material>(o.name(), color));
  r.meshScale = size;
  r.meshOffset = offset;
}

sp::SceneObject& buildCity(sp::Scene& scene, const CityLayout& layout) {
  auto& city = scene.createObject("City");
  const float x0 = layout.minX(), x1 = layout.maxX(), z0 = layout.minZ(), z1 = layout.maxZ();
  const float margin = 40.f;
  // The ground is a triangle mesh: wheel rays against one huge box lose precision.
  auto& ground = city.createChild("Ground");
  ground.setLayer(layers::kCity);
  const float gx0 = x0 - margin, gx1 = x1 + margin, gz0 = z0 - margin, gz1 = z1 + margin;
  ground.addComponent<sp::MeshCollider>(
      std::vector<Vec3>{{gx0, 0.f, gz0}, {gx0, 0.f, gz1}, {gx1, 0.f, gz1}, {gx1, 0.f, gz0}},
      std::vector<int>{0, 1, 2, 0, 2, 3});
  ground.transform().setPosition({0.f, 0.f, 0.f});
  // The mesh is a surface with nothing under it: a body pushed past it (a car shoved by a
  // walker, knocked down hard) would fall forever. A thick slab under the street holds bodies
  // and pushes them back up; rays skip it, so wheels and shots still meet the mesh.
  auto& slab = ground.createChild("GroundSlab");
  slab.setLayer(sp::kIgnoreQueriesLayer);
  constexpr float kSlabDepth = 40.f;
  slab.addComponent<sp::BoxCollider>(
      Vec3(gx1 - gx0, kSlabDepth, gz1 - gz0),
      Vec3((gx0 + gx1) * 0.5f, -kSlabDepth * 0.5f, (gz0 + gz1) * 0.5f));
  auto& floor = ground.addComponent<sp::MeshRenderer>(
      sp::PrimitiveMesh::Plane, std::make_shared<sp::Material>("Asphalt", kAsphalt));
  floor.meshScale = Vec3(gx1 - gx0, 1.f, gz1 - gz0);
  floor.meshOffset = Vec3((gx0 + gx1) * 0.5f, 0.f, (gz0 + gz1) * 0.5f);

  int n = 0;
  for (const auto& b : layout.blocks) addBlock(city, layout, b, n++);

  // Street markings: every street between two crossings, both directions.
  auto& markings = city.createChild("Markings");
  int m = 0;
  const int cols = static_cast<int>(layout.columns.size());
  const int rows = static_cast<int>(layout.rows.size());
  for (int r = 0; r <= rows; ++r) {
    const float zc = (r < rows ? layout.rowStart(r) : z1) - layout.roadWidth * 0.5f;
    for (int c = 0; c < cols; ++c)
      addMarkings(markings, true, zc, layout.columnStart(c),
                  layout.columnStart(c) + layout.columns[c], layout.roadWidth, m);
  }
  for (int c = 0; c <= cols; ++c) {
    const float xc = (c < cols ? layout.columnStart(c) : x1) - layout.roadWidth * 0.5f;
    for (int r = 0; r < rows; ++r)
      addMarkings(markings, false, xc, layout.rowStart(r), layout.rowStart(r) + layout.rows[r],
                  layout.roadWidth, m);
  }

  // Everything built so far but the ground stays where it is for the whole level: the window
  // draws it merged. The ground is drawn as tiles, each lit on its own.
  for (sp::MeshRenderer* r : city.getComponentsInChildren<sp::MeshRenderer>(true))
    r->isStatic = r != &floor;

  // Light: a low sun and a soft fill.
  auto& sun = city.createChild("Sun");
  sun.transform().setRotation(sp::math::fromEuler(50.f, -30.f, 0.f));
  sun.addComponent<sp::Light>(sp::LightType::Directional, sp::Color::rgb(1.f, 0.96f, 0.88f), 1.1f);
  return city;
}

}  // namespace scenes::gameplay
