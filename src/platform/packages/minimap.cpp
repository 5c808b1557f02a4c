/*
 * Projects markers onto a square map around the follow target; onPostUpdate() stores what blips()
 * gets from toMap().
 */
#include "platform/packages/minimap.h"

#include <cmath>

namespace sp {

Vec2 Minimap::toMap(const Vec3& world) const {
  Transform* t = target_.get();
  if (!t) return Vec2(0.f);
  Vec3 d = world - t->position();
  Vec2 p(d.x, d.z);
  if (rotateWithTarget) {
    Vec3 f = t->forward();
    float yaw = std::atan2(f.x, f.z);  // heading clockwise from +z
    // Facing +x gives c = 0 and s = 1, so a point 10 m ahead, d = (10, 0), becomes (0, 10),
    // straight up.
    float c = std::cos(yaw), s = std::sin(yaw);
    // Rotate so the target's heading points up the map.
    p = Vec2(c * d.x - s * d.z, s * d.x + c * d.z);
  }
  float scale = viewRadius > 0.f ? (mapSize * 0.5f) / viewRadius : 0.f;
  return p * scale;
}

std::vector<Minimap::Blip> Minimap::blips() const {
  std::vector<Blip> out;
  if (!target_) return out;
  float half = mapSize * 0.5f;
  for (MinimapMarker* m : engine().findObjectsOfType<MinimapMarker>()) {
    if (m->hidden() || !m->enabled()) continue;
    Vec2 p = toMap(m->transform().position());
    // The test is square, so markers in the corners show from beyond viewRadius.
    if (std::abs(p.x) > half || std::abs(p.y) > half) continue;
    out.push_back({m, p});
  }
  return out;
}

void Minimap::onPostUpdate() {
  if (engine().headless()) {
    drawList_.clear();
    return;
  }
  drawList_ = blips();
}

}  // namespace sp
