#include "city/city_links.h"

#include "forms/active_player_script.h"
#include "level/manager/local_game_manager.h"
#include "forms/player_manager.h"

namespace city {

PlayerForms playerForms() {
  PlayerManager* pm = PlayerManager::instance();
  if (!pm) return {};
  return {pm->car.get(), pm->robot.get()};
}

sp::Transform* currentPlayer() {
  PlayerManager* pm = PlayerManager::instance();
  return pm ? pm->currentPlayer.get() : nullptr;
}

sp::Event<sp::Transform*>& activePlayerEvent() {
  return ActivePlayerScript::activePlayerEvent();
}

float pickupDespawnDistance() {
  LocalGameManager* m = LocalGameManager::instance();
  return m ? m->gameSettings.pickupDespawnDistance : 80.f;
}

bool addDestroyedCar() {
  LocalGameManager* m = LocalGameManager::instance();
  if (!m) return false;
  ++m->totalCarsDestroyed;
  return true;
}

int destroyedCars() {
  LocalGameManager* m = LocalGameManager::instance();
  return m ? m->totalCarsDestroyed : -1;
}

}  // namespace city
