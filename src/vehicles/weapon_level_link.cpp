/*
 * Holds one game-over event per engine and returns null for both minigun templates, so callers
 * must accept null.
 */
#include "vehicles/weapon_level_link.h"

namespace {
struct Interim {
  sp::Event<> gameOver;
};
sp::PerEngine<Interim> gInterim;
}  // namespace

namespace weapon_level {
sp::Event<>& gameOverEvent() {
  return gInterim->gameOver;
}
sp::TemplateRef minigunDefault() {
  return nullptr;
}
sp::TemplateRef minigunUpgraded() {
  return nullptr;
}
}  // namespace weapon_level
