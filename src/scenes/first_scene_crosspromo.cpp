#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void addCrossPromotion(sp::Scene& scene) {}

}  // namespace scenes
