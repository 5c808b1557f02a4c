#include "forms/player_state_manager.h"

#include "audio/sound_manager.h"
#include "career/global_game_manager.h"
#include "forms/flight/flight_view.h"
#include "forms/flight/local_camera_target.h"
#include "forms/health/player_health_bike.h"
#include "forms/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/packages/bike.h"
#include "platform/packages/character.h"
#include "platform/packages/minimap.h"

namespace {
struct PlayerStateManagerStatics {
  sp::Ref<PlayerStateManager> instance;
  int selectedBikeIndex = 0;
};
sp::PerEngine<PlayerStateManagerStatics> playerStateManagerStatics;

constexpr double kWingsOutWait = 1.0;
constexpr double kAnimatorOffWait = 0.5;
constexpr double kLandingWait = 0.8;

PlayerHealthBike* healthOf(sp::SceneObject* o) {
  return o ? o->getComponent<PlayerHealthBike>() : nullptr;
}

void copyHealth(sp::SceneObject* from, sp::SceneObject* to) {
  PlayerHealthBike* a = healthOf(from);
  PlayerHealthBike* b = healthOf(to);
  if (!a || !b) return;
  b->currentHealth = a->currentHealth;
  b->startingHealth = a->startingHealth;
}
}  // namespace

PlayerStateManager* PlayerStateManager::Instance() {
  if (!playerStateManagerStatics->instance) {
    if (auto* e = sp::Engine::current())
      playerStateManagerStatics->instance = e->findObjectOfType<PlayerStateManager>();
  }
  return playerStateManagerStatics->instance.get();
}

int& PlayerStateManager::Selected_Bike_Index() {
  return playerStateManagerStatics->selectedBikeIndex;
}

void PlayerStateManager::onCreate() {
  playerStateManagerStatics->instance = this;
}

void PlayerStateManager::onStart() {
  SetFlyingBikeIfNull();
}

void PlayerStateManager::onDestroy() {
  if (playerStateManagerStatics->instance.get() == this)
    playerStateManagerStatics->instance = nullptr;
}

void PlayerStateManager::SetActiveControls(const std::vector<sp::Ref<sp::SceneObject>>& list,
                                           bool on) {
  for (auto& o : list)
    if (o) o->setActive(on);
}

void PlayerStateManager::SetPositionRotation(sp::Transform& target,
                                             const sp::Transform& reference) {
  target.setPositionAndRotation(reference.position(), reference.rotation());
}

void PlayerStateManager::OnChangePlayer() {
  if (sp::Minimap* m = map.get(); m && currentPlayer)
    m->setFollowTarget(&currentPlayer->transform());
  // The minimap icon rides on the form switched to, as the car manager's changes do, and has
  // no parent while flying; left alone it would stay on the form just switched off.
  PlayerManager* pm = PlayerManager::instance();
  sp::SceneObject* icon = pm ? pm->minimapPlayer.get() : nullptr;
  if (!icon || !currentPlayer) return;
  if (currentPlayer.get() == flyBike.get()) {
    icon->setParent(nullptr);
    return;
  }
  icon->setParent(currentPlayer.get(), false);
  pm->ResetMiniMapPlayer();
}

sp::Transform* PlayerStateManager::GetCurrentPlayer() {
  return currentPlayer ? &currentPlayer->transform() : nullptr;
}

void PlayerStateManager::DisableCurrentPlayer() {
  // The level is over: no form of this manager flies or rides on either.
  SetActiveControls(robotControlData, false);
  SetActiveControls(flyControlData, false);
  SetActiveControls(bikeData, false);
  if (sp::SceneObject* f = flyBike.get()) f->setActive(false);
  if (sp::SceneObject* b = bike.get()) b->setActive(false);
}

void PlayerStateManager::EnableFlyingControls() {
  SetActiveControls(flyControlData, true);
}

void PlayerStateManager::SetFlyingBikeIfNull() {
  if (flyBike) return;
  PlayerManager* pm = PlayerManager::instance();
  if (pm && pm->gameSettings && pm->gameSettings->enableTesting)
    Selected_Bike_Index() = pm->robotTestIndex;
  GlobalGameManager* root = GlobalGameManager::Instance();
  currentBike = root ? root->GetCurrentCarIndex() : 0;
  if (currentBike >= 0 && currentBike < static_cast<int>(flyBikes.size()) && flyBikes[currentBike])
    flyBike = flyBikes[currentBike].get();
  if (sp::BikeCamera* cam = bikecamera.get(); cam && bike) cam->setTarget(&bike->transform());
}

void PlayerStateManager::setFlyingAnimator(bool on) {
  if (sp::SceneObject* f = flyBike.get())
    if (auto* a = f->getComponent<sp::Animator>()) a->setEnabled(on);
}

void PlayerStateManager::takeOverWithFlyingVehicle() {
  sp::SceneObject& f = *flyBike;
  // The camera's marker is looked for and kept by nobody; the flight camera follows the
  // vehicle itself.
  (void)f.getComponent<LocalCameraTarget>();
  if (FlightView* v = view.get()) v->Target = &f;
  currentPlayer = &f;
  PlayerManager* pm = PlayerManager::instance();
  if (pm) pm->currentPlayer = &f.transform();
  SetActiveControls(flyControlData, true);
  // The car's health as the car copied it at its start.
  if (PlayerHealthBike* h = healthOf(&f); h && pm) h->currentHealth = pm->GetCarHealth();
  OnChangePlayer();
}

void PlayerStateManager::TransformToFlyBike(sp::Transform* newTransform) {
  SetFlyingBikeIfNull();
  if (!flyBike) {
    sp::log::warn("PlayerStateManager: no flying vehicle for car ", currentBike);
    return;
  }
  startRoutine(flyBikeRoutine(newTransform));
  // The controls come at once; the routine repeats the take-over as the animation ends.
  sp::SceneObject& f = *flyBike;
  if (newTransform) SetPositionRotation(f.transform(), *newTransform);
  f.setActive(true);
  setFlyingAnimator(true);
  takeOverWithFlyingVehicle();
}

sp::Routine PlayerStateManager::flyBikeRoutine(sp::Transform* newTransform) {
  SetFlyingBikeIfNull();
  sp::SceneObject& f = *flyBike;
  if (newTransform) SetPositionRotation(f.transform(), *newTransform);
  f.setActive(true);
  co_await sp::wait(kWingsOutWait);
  setFlyingAnimator(true);
  co_await sp::wait(kAnimatorOffWait);
  setFlyingAnimator(false);
  takeOverWithFlyingVehicle();
}

void PlayerStateManager::TransformToNormalCar() {
  startRoutine(landRoutine());
}

sp::Routine PlayerStateManager::landRoutine() {
  co_await sp::wait(kLandingWait);
  SetActiveControls(flyControlData, false);
  sp::SceneObject& f = *flyBike;
  PlayerManager::instance()->TransformToCarWoVideo(&f.transform());
  // The car stands where the vehicle was: the vehicle goes, so it cannot fly on as a second
  // player form and the next take-off announces itself.
  f.setActive(false);
}

void PlayerStateManager::TransformToRobot() {
  SetActiveControls(flyControlData, false);
  sp::SceneObject& f = *flyBike;
  PlayerManager::instance()->TransformToRobotFromFlyingCar(&f.transform());
  f.setActive(false);
}

bool PlayerStateManager::needBike(const char* what) {
  if (bike) return true;
  sp::log::warn("PlayerStateManager: no bike in this level; ", what, " ignored");
  return false;
}

void PlayerStateManager::TransFormToBike(bool fly) {
  if (auto* s = SoundManager::Instance()) s->PlayTransformation();
  if (!needBike(fly ? "flying to bike" : "robot to bike")) return;
  sp::SceneObject& b = *bike;
  if (fly) {
    sp::SceneObject& f = *flyBike;
    f.setActive(false);
    b.setActive(true);
    SetPositionRotation(b.transform(), f.transform());
    currentPlayer = &b;
    copyHealth(&f, &b);
    SetActiveControls(bikeData, true);
    SetActiveControls(flyControlData, false);
    OnChangePlayer();
    return;
  }
  sp::SceneObject& r = *robot;
  r.setActive(false);
  b.setActive(true);
  SetPositionRotation(b.transform(), r.transform());
  currentPlayer = &b;
  SetActiveControls(bikeData, true);
  SetActiveControls(robotControlData, false);
  OnChangePlayer();
  if (auto* ch = r.getComponent<sp::ThirdPersonCharacter>())
    if (PlayerHealthBike* h = healthOf(&b)) {
      h->currentHealth = ch->currentHealth;
      h->startingHealth = ch->maxHealth;
    }
}

void PlayerStateManager::TransformToFlyBike() {
  if (auto* s = SoundManager::Instance()) s->PlayTransformation();
  if (!needBike("bike to flying")) return;
  SetFlyingBikeIfNull();
  if (!flyBike) {
    sp::log::warn("PlayerStateManager: no flying vehicle for car ", currentBike);
    return;
  }
  sp::SceneObject& b = *bike;
  sp::SceneObject& f = *flyBike;
  b.setActive(false);
  f.setActive(true);
  SetPositionRotation(f.transform(), b.transform());
  if (FlightView* v = view.get()) v->Target = &f;
  currentPlayer = &f;
  SetActiveControls(flyControlData, true);
  SetActiveControls(bikeData, false);
  copyHealth(&b, &f);
  OnChangePlayer();
}

void PlayerStateManager::TransformToPlayer() {
  if (!needBike("bike to robot")) return;
  sp::SceneObject& b = *bike;
  sp::SceneObject& r = *robot;
  b.setActive(false);
  r.setActive(true);
  SetPositionRotation(r.transform(), b.transform());
  currentPlayer = &r;
  SetActiveControls(bikeData, false);
  SetActiveControls(robotControlData, true);
  OnChangePlayer();
  // The car manager still takes the player for whatever it last was; the robot's own toggle
  // must start from the robot.
  if (PlayerManager* pm = PlayerManager::instance()) {
    pm->playerState = PlayerManager::Player::robot;
    pm->currentPlayer = &r.transform();
  }
}
