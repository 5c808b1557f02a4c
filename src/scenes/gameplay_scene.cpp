/*
 * Builds a scene holding a single object named "Placeholder".
 */
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void buildGameplayScene(sp::Scene& scene) {
  scene.createObject("Placeholder");
}

}  // namespace scenes
