#pragma once
// Each balance of the game with its own name and icon wherever it is shown: the saved game
// state's CASH (garage, arena, unlock pop-up) and NITRO, the coins file's COINS and GEMS
// (turntables, videos, daily reward, survival).
#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace scenes::ui {

enum class Balance { cash, nitro, coins, gems };

const char* balanceName(Balance b);
sp::Vec4 balanceColour(Balance b);

// An icon of the balance at `at` with its name in small letters under it; returns the icon.
sp::SceneObject& balanceTag(sp::SceneObject& parent, const std::string& name, Balance b,
                            sp::Vec2 at, float size);

}  // namespace scenes::ui
