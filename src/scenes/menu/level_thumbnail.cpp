#include "scenes/menu/level_thumbnail.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace scenes::menu_scene {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

struct Canvas {
  int w, h;
  std::vector<std::uint8_t> px;
  void set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
    p[3] = 255;
  }
  void dot(int x, int y, Rgb c, int r = 1) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) set(x + dx, y + dy, c);
  }
};

}  // namespace

std::shared_ptr<const sp::Sprite> levelThumbnail(const CityLayout& city, const LevelTuning& level,
                                                 int index) {
  constexpr int kW = 88, kH = 64;
  Canvas c{kW, kH, std::vector<std::uint8_t>(static_cast<std::size_t>(kW * kH * 4))};
  const float x0 = city.minX(), x1 = city.maxX(), z0 = city.minZ(), z1 = city.maxZ();
  const float sx = (x1 - x0) / kW, sz = (z1 - z0) / kH;
  // Pixel centre to the city and back; north (+z) at the top.
  auto toPixel = [&](const sp::Vec3& p) {
    return std::pair{static_cast<int>((p.x - x0) / std::max(sx, 1e-3f)),
                     kH - 1 - static_cast<int>((p.z - z0) / std::max(sz, 1e-3f))};
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float wx = x0 + (static_cast<float>(x) + 0.5f) * sx;
      float wz = z0 + (static_cast<float>(kH - 1 - y) + 0.5f) * sz;
      const CityBlock* b = city.blockAt(wx, wz);
      Rgb colour = {78, 80, 90};  // a street
      if (b && b->kind == "park")
        colour = {64, 140, 72};
      else if (b && b->kind == "plaza")
        colour = {150, 140, 118};
      else if (b)
        colour = {36, 42, 64};
      c.set(x, y, colour);
    }
  // What the level brings: flight over the city, the bike, a mission.
  const int band = 6;
  if (level.flight)
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < kW; ++x) c.set(x, y, {110, 180, 240});
  if (level.bike)
    for (int y = kH - band; y < kH; ++y)
      for (int x = 0; x < kW; ++x) c.set(x, y, {235, 190, 40});
  if (!level.mission.empty())
    for (int i = 0; i < kW; ++i)
      for (int y : {0, kH - 1}) c.set(i, y, {255, 205, 50});
  if (!level.mission.empty())
    for (int i = 0; i < kH; ++i)
      for (int x : {0, kW - 1}) c.set(x, i, {255, 205, 50});
  for (const PlacedEnemy& e : level.placedEnemies) {
    if (e.point < 0 || e.point >= static_cast<int>(city.enemyPlacements.size())) continue;
    auto [x, y] = toPixel(city.enemyPlacements[static_cast<std::size_t>(e.point)]);
    c.dot(x, y, e.kind == "mech" ? Rgb{255, 150, 30} : Rgb{235, 50, 40}, 2);
  }
  if (!city.playerSpawn.empty()) {
    auto [x, y] = toPixel(city.playerSpawn.front());
    c.dot(x, y, {60, 140, 255}, 2);
  }
  const std::string name = "LevelPicture" + std::to_string(index);
  auto texture = sp::Texture::fromRgba(name, kW, kH, c.px);
  return sp::Sprite::create(texture, {}, {0.5f, 0.5f}, name);
}

}  // namespace scenes::menu_scene
