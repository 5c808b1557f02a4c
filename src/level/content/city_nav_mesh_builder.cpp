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
  // A replay of a window run builds as the window did: the recording pins the setting.
  const bool background =
      engine().settings().getBool("nav.buildInBackground", !engine().headless());
  using P = sp::Navigation::Prepared;
  switch (nav.prepareFromScene(settings, background)) {
    case P::Building:
      sp::log::info("City: navigation mesh building in the background");
      nav.meshReady.add(this, &CityNavMeshBuilder::onMeshReady);
      return;
    case P::Failed:
      sp::log::error("City: no navigation mesh; enemies cannot move or spawn");
      return;
    default:
      built_ = true;
      sp::log::info("City: navigation mesh built, ", nav.mesh()->polygonCount(), " polygons");
  }
}

void CityNavMeshBuilder::onMeshReady(bool ok) {
  built_ = ok;
  if (!ok) sp::log::error("City: no navigation mesh; enemies cannot move or spawn");
}
