#include "scenes/gameplay/gameplay_context.h"

namespace scenes::gameplay {

void addCityLife(GameplayContext&) {}

}  // namespace scenes::gameplay
