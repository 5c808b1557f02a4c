// Build position 0: the long-lived managers of the game live here and survive every load.
#include "platform/core/engine.h"
#include "scenes/scene_list.h"

namespace scenes {

void buildFirstScene(sp::Scene& scene) {
  addRootObjects(scene);
  addServiceObjects(scene);
  addPermanentUi(scene);
  addGiftPopup(scene);
  addCrossPromotion(scene);
}

}  // namespace scenes
