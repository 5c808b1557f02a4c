#include "enemies/city/city_links.h"

namespace city {

namespace {
struct Fallback {
  sp::Event<sp::Transform*> activePlayer;
};
sp::PerEngine<Fallback> fallback;
}  // namespace

PlayerForms playerForms() {
  return {};
}

sp::Transform* currentPlayer() {
  return nullptr;
}

sp::Event<sp::Transform*>& activePlayerEvent() {
  return fallback->activePlayer;
}

float pickupDespawnDistance() {
  return 80.f;
}

bool addDestroyedCar() {
  return false;
}

int destroyedCars() {
  return -1;
}

}  // namespace city
