#include "level/manager/active_camera.h"

namespace {
sp::PerEngine<sp::Event<sp::Transform*>> activeCamera;
}

sp::Event<sp::Transform*>& ActiveCamera::activeCameraEvent() {
  return activeCamera.get();
}
