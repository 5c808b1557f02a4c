#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void addRootObjects(sp::Scene& scene) {}

}  // namespace scenes
