#include "city/guidance/pointing_arrow.h"

#include "platform/packages/minimap.h"

sp::SceneObject* PointingArrow::findTarget(sp::Engine& engine) {
  for (const char* name : kTargets) {
    sp::SceneObject* o = engine.findObject(name);
    if (!o) continue;
    if (std::string_view(name) == "ParkingPoint" && !sp::MinimapMarker::has(*o)) continue;
    return o;
  }
  return nullptr;
}

void PointingArrow::onUpdate() {
  target_ = findTarget(engine());
  if (target_) transform().lookAt(target_->transform().position());
}
