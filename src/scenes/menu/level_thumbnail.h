#pragma once
// A level's thumbnail drawn from the level's own content: the city from above (streets, blocks,
// parks and plazas), the player's start, the enemies the level places (robots red, mechs
// orange), a band of sky for a level with flight, a yellow one for a level with the bike and a
// gold frame for a level with a mission.
#include <memory>

#include "level/content/level_content.h"
#include "platform/gfx/texture.h"
#include "platform/ui/image.h"

namespace scenes::menu_scene {

std::shared_ptr<const sp::Sprite> levelThumbnail(const CityLayout& city, const LevelTuning& level,
                                                 int index);

}  // namespace scenes::menu_scene
