#include "level/content/city_nav_mesh_builder.h"
#include "platform/packages/traffic.h"
#include "scenes/gameplay/city_builder.h"
#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

namespace {
void addPoints(sp::Scene& scene, const char* group, const char* each,
               const std::vector<sp::Vec3>& points) {
  auto& root = scene.createObject(group);
  // Indices follow the layout's order, so the third relocation point is RelocationPoint2. An empty
  // list still leaves its group, without children.
  for (size_t i = 0; i < points.size(); ++i)
    root.createChild(std::string(each) + std::to_string(i)).transform().setPosition(points[i]);
}
}  // namespace

void addCityAndLevel(GameplayContext& ctx) {
  buildCity(ctx.scene, ctx.city);
  addPoints(ctx.scene, "RelocationPoints", "RelocationPoint", ctx.city.relocation);
  addPoints(ctx.scene, "PlayerSpawnPoints", "PlayerSpawn", ctx.city.playerSpawn);
  addPoints(ctx.scene, "PickupSpawnPoints", "PickupSpawn", ctx.city.pickupSpawn);
  addPoints(ctx.scene, "EnemyPlacements", "EnemyPlacement", ctx.city.enemyPlacements);
  for (size_t i = 0; i < ctx.city.trafficLoops.size(); ++i) {
    // Each loop has to be a scene root: addTraffic looks for waypoint containers on roots only.
    auto& loop = ctx.scene.createObject("TrafficLoop" + std::to_string(i))
                     .addComponent<sp::WaypointContainer>();
    for (const auto& p : ctx.city.trafficLoops[i]) loop.addPoint(p);
  }
  auto& nav = ctx.scene.createObject("NavMeshBuilder").addComponent<CityNavMeshBuilder>();
  nav.settings = CityNavMeshBuilder::citySettings();
}

}  // namespace scenes::gameplay
