#include "scenes/scene_list.h"

#include "platform/core/engine.h"

namespace scenes {

void registerGameScenes(sp::Engine& engine) {
  engine.addToBuildList(kFirstScene, buildFirstScene);
}

}  // namespace scenes
