#include "city/guidance/vicinity_markers.h"

#include "city/city_links.h"
#include "platform/physics/collider.h"

void TurnOnInVicinity::onTriggerBegin(sp::Collider& other) {
  if (other.object().tag().find("Player") == std::string::npos) return;
  if (audiosource && audioclip) audiosource->playOneShot(audioclip);
}

void SetSpawnerChildOfActiveCameraAtRuntime::onEnabled() {
  city::activePlayerEvent().add(this, &SetSpawnerChildOfActiveCameraAtRuntime::UpdateCamParent);
}

void SetSpawnerChildOfActiveCameraAtRuntime::onDisabled() {
  city::activePlayerEvent().remove(this, &SetSpawnerChildOfActiveCameraAtRuntime::UpdateCamParent);
}

void SetSpawnerChildOfActiveCameraAtRuntime::UpdateCamParent(sp::Transform* parentCamera) {
  if (!parentCamera) return;
  sp::Transform& s = *trafficSpawner;
  s.setParent(parentCamera, false);
  s.setLocalPosition(sp::Vec3(0.f));
  s.setLocalRotation(sp::math::identity());
}
