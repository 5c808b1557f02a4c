#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void buildMainMenuScene(sp::Scene& scene) {
  scene.createObject("Placeholder");
  addMenuMessaging(scene);
}

}  // namespace scenes
