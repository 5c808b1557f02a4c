#include "level/content/city_nav_mesh_builder.h"

#include "level/manager/game_layers.h"
#include "platform/nav/navigation.h"

sp::NavMeshBuildSettings CityNavMeshBuilder::citySettings() {
  sp::NavMeshBuildSettings s;
  s.cellSize = 0.5f;
  s.cellHeight = 0.2f;
  s.agentRadius = 0.6f;
  s.agentHeight = 2.f;
  s.agentMaxClimb = 0.45f;
  s.layerMask = layers::kNavSources;
  return s;
}

void CityNavMeshBuilder::onStart() {
  auto& nav = sp::Navigation::of(engine());
  nav.clear();
  built_ = nav.buildFromScene(settings);
  if (built_)
    sp::log::info("City: navigation mesh built, ", nav.mesh()->polygonCount(), " polygons");
  else
    sp::log::error("City: no navigation mesh; enemies cannot move or spawn");
}
