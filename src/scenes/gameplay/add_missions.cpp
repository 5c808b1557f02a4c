#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

void addMissions(GameplayContext&) {}

}  // namespace scenes::gameplay
