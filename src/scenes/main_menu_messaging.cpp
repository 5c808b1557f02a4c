#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void addMenuMessaging(sp::Scene& scene) {}

}  // namespace scenes
