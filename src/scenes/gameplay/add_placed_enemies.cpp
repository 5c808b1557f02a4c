// The robots the level places near the start; spawning refills only after one of them goes.
#include "scenes/gameplay/enemy_templates.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

void addPlacedEnemies(GameplayContext& ctx) {
  const auto& points = ctx.city.enemyPlacements;
  int n = 0;
  for (const auto& placed : ctx.level.placedEnemies) {
    if (placed.point < 0 || placed.point >= static_cast<int>(points.size())) {
      sp::log::warn("Level data: placed enemy at point ", placed.point, " skipped (no such point)");
      continue;
    }
    auto tpl = enemyTemplate(placed.kind);
    if (!tpl) continue;
    auto& o = ctx.scene.createObject("PlacedEnemy" + std::to_string(n++));
    o.transform().setPosition(points[placed.point]);
    tpl->build(o);
    if (ctx.robotAIContainer) o.setParent(ctx.robotAIContainer, true);
  }
}

}  // namespace scenes::gameplay
