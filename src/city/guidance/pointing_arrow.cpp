#include "city/guidance/pointing_arrow.h"

#include "platform/packages/minimap.h"

sp::SceneObject* PointingArrow::findTarget(sp::Engine& engine) {
  for (const char* name : kTargets) {
    sp::SceneObject* o = engine.findObject(name);
    if (!o || !o->activeInHierarchy()) continue;
    const std::string_view n(name);
    if (n == "ParkingPoint" || n == "DropPoint") {
      auto* marker = sp::MinimapMarker::of(*o);
      if (!marker || !marker->enabled()) continue;
    }
    return o;
  }
  return nullptr;
}

void PointingArrow::onUpdate() {
  target_ = findTarget(engine());
  if (target_) transform().lookAt(target_->transform().position());
}
