/*
 * Paints each active minimap that has a follow target as a framed square, its markers and an arrow
 * for the target. The square is placed first, because the scale from map to window pixels comes
 * from its side; markers are then clipped to it, and the arrow is drawn last, on top.
 */
#include "platform/render/minimap_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/minimap.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/ui_rect.h"

namespace sp::render {

void drawMinimaps(Engine& engine, UiPainter& p, int width, int height) {
  constexpr float kMargin = 16.f;
  for (Minimap* map : engine.findObjectsOfType<Minimap>()) {
    if (!map->isActiveAndEnabled() || !map->followTarget()) continue;
    // The map square in window pixels (y down).
    Vec2 centre;
    float side;
    if (const UiRect* r = map->object().getComponent<UiRect>()) {
      PixelRect pr = r->canvasRect();
      // The map stays square in an oblong widget by taking the shorter side.
      side = std::min(pr.width, pr.height);
      Vec2 c = pr.center();
      // Widget rectangles count y upward and the painter downward: in a 720 high window, a centre
      // at 100 becomes 620.
      centre = {c.x, static_cast<float>(height) - c.y};
    } else {
      side = map->mapSize;
      centre = {static_cast<float>(width) - kMargin - side * 0.5f, kMargin + side * 0.5f};
    }
    // Guards the division below and skips maps with no area.
    if (side <= 0.f || map->mapSize <= 0.f) continue;
    float scale = side / map->mapSize;  // map pixels to window pixels
    float half = side * 0.5f;
    p.rect(centre - Vec2(half), centre + Vec2(half), {0.05f, 0.08f, 0.12f, 0.7f}, 6.f);
    p.rectOutline(centre - Vec2(half), centre + Vec2(half), {1.f, 1.f, 1.f, 0.5f}, 2.f, 6.f);
    p.pushClip(centre - Vec2(half), centre + Vec2(half));
    for (const Minimap::Blip& b : map->drawList()) {
      if (!b.marker) continue;
      // Marker positions are relative to the map centre with y upward, hence the minus.
      Vec2 at = centre + Vec2(b.position.x, -b.position.y) * scale;
      // iconSize is a full width, so half of it is the radius; at least 2 pixels remain visible on
      // a small map.
      float r = std::max(2.f, b.marker->iconSize * 0.5f * scale);
      if (b.marker->icon == "square")
        p.rect(at - Vec2(r), at + Vec2(r), b.marker->color);
      else
        p.circle(at, r, b.marker->color);
    }
    p.popClip();
    // The follow target: an arrow at the centre, pointing up the map when it turns with it.
    float heading = 0.f;
    if (!map->rotateWithTarget) {
      Vec3 f = map->followTarget()->forward();
      // Zero when facing +z, which is up on the map, and a quarter turn when facing +x, which
      // swings the arrow to the right.
      heading = std::atan2(f.x, f.z);
    }
    float s = 9.f * std::max(scale, 0.6f), c = std::cos(heading), sn = std::sin(heading);
    auto turn = [&](Vec2 v) { return centre + Vec2(v.x * c - v.y * sn, v.x * sn + v.y * c); };
    p.polygon({turn({0.f, -s}), turn({s * 0.7f, s * 0.7f}), turn({-s * 0.7f, s * 0.7f})},
              {0.3f, 0.8f, 1.f, 1.f});
  }
}

}  // namespace sp::render
