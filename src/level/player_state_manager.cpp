#include "level/player_state_manager.h"

#include "level/player_manager.h"

namespace {
struct Statics {
  sp::Ref<PlayerStateManager> instance;
  // Kept outside the component: onDestroy clears only the instance, so the index stays as it was
  // last set.
  int selectedBikeIndex = 0;
};
sp::PerEngine<Statics> statics;
}  // namespace

PlayerStateManager* PlayerStateManager::Instance() {
  if (!statics->instance) {
    if (auto* e = sp::Engine::current())
      statics->instance = e->findObjectOfType<PlayerStateManager>();
  }
  return statics->instance.get();
}

int& PlayerStateManager::Selected_Bike_Index() {
  return statics->selectedBikeIndex;
}

void PlayerStateManager::onCreate() {
  statics->instance = this;
}

void PlayerStateManager::onDestroy() {
  if (statics->instance.get() == this) statics->instance = nullptr;
}

void PlayerStateManager::setAll(const std::vector<sp::Ref<sp::SceneObject>>& list, bool on) {
  for (auto& o : list)
    if (o) o->setActive(on);
}

void PlayerStateManager::DisableCurrentPlayer() {
  setAll(robotControlData, false);
  setAll(flyControlData, false);
  setAll(bikeData, false);
  if (auto* f = flyBike.get()) f->setActive(false);
  if (auto* b = bike.get()) b->setActive(false);
}

void PlayerStateManager::EnableFlyingControls() {
  setAll(flyControlData, true);
}

void PlayerStateManager::SetFlyingBikeIfNull() {
  if (flyBike) return;
  auto* pm = PlayerManager::instance();
  if (pm && pm->gameSettings && pm->gameSettings->enableTesting)
    Selected_Bike_Index() = pm->robotTestIndex;
  if (currentBike >= 0 && currentBike < static_cast<int>(flyBikes.size()))
    flyBike = flyBikes[currentBike].get();
}

void PlayerStateManager::TransformToFlyBike(sp::Transform* newTransform) {
  SetFlyingBikeIfNull();
  auto* f = flyBike.get();
  if (!f) {
    sp::log::debug("PlayerStateManager: no flying vehicle in this level");
    return;
  }
  if (newTransform)
    f->transform().setPositionAndRotation(newTransform->position(), newTransform->rotation());
  f->setActive(true);
  currentPlayer = f;
  if (auto* pm = PlayerManager::instance()) pm->currentPlayer = &f->transform();
  setAll(flyControlData, true);
}

void PlayerStateManager::TransformToNormalCar() {
  setAll(flyControlData, false);
  if (auto* pm = PlayerManager::instance(); pm && flyBike)
    pm->TransformToCarWoVideo(&flyBike->transform());
}

void PlayerStateManager::TransformToRobot() {
  setAll(flyControlData, false);
  if (auto* pm = PlayerManager::instance(); pm && flyBike)
    pm->TransformToRobotFromFlyingCar(&flyBike->transform());
}
