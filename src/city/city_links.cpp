#include "city/city_links.h"

#include "foundation/level_link.h"

namespace city {

PlayerForms playerForms() {
  PlayerPort* p = player();
  if (!p) return {};
  return {p->carForm(), p->robotForm()};
}

sp::Transform* currentPlayer() {
  return currentPlayerForm();
}

sp::Event<sp::Transform*>& activePlayerEvent() {
  return levelLink().activePlayer;
}

float pickupDespawnDistance() {
  LevelPort* l = level();
  return l ? l->pickupDespawnDistance() : 80.f;
}

bool addDestroyedCar() {
  if (!level()) return false;
  levelLink().carDestroyed.raise();
  return true;
}

}  // namespace city
