#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

void addCombat(GameplayContext&) {}

}  // namespace scenes::gameplay
