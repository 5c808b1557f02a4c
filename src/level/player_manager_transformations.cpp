// Switching the player between car and robot (and handing the car to the flying form). The
// robot form walks and the car waits; the animated transformations come with the forms.
#include "level/player_manager.h"
#include "level/player_state_manager.h"
#include "platform/gfx/camera.h"
#include "platform/packages/minimap.h"

void PlayerManager::TransforPlayer() {
  if (playerState == Player::car) {
    TransformToRobot();
  } else {
    TransformToCar();
    if (auto* cam = carCamera.get()) cam->setActive(true);
  }
}

void PlayerManager::TransformToCar() {
  sp::SceneObject* c = car.get();
  sp::SceneObject* r = robot.get();
  if (!c || !r) return;
  playerState = Player::car;
  SetCarPositionAndRotation(c->transform(), r->transform());
  setAll(robotStuff, false);
  if (auto* cam = robotCamera.get()) cam->setActive(false);
  r->setActive(false);
  c->setActive(true);
  currentPlayer = &c->transform();
  if (auto* m = map.get()) m->setFollowTarget(&c->transform());
  if (auto* icon = minimapPlayer.get()) icon->setParent(c, false);
  ResetMiniMapPlayer();
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  playerState = Player::car;
}

void PlayerManager::TransformToRobot() {
  sp::SceneObject* c = car.get();
  sp::SceneObject* r = robot.get();
  if (!c || !r) return;
  playerState = Player::robot;
  if (auto* cam = robotCamera.get()) cam->setActive(true);
  SetPositionRotation(r->transform(), c->transform());
  setAll(carstuff, false);
  c->setActive(false);
  r->setActive(true);
  currentPlayer = &r->transform();
  if (auto* m = map.get()) m->setFollowTarget(&r->transform());
  if (auto* icon = minimapPlayer.get()) icon->setParent(r, false);
  ResetMiniMapPlayer();
  setAll(robotStuff, true);
  TransformedToCarEvent().raise(false);
  playerState = Player::robot;
}

void PlayerManager::TransformToRobotWoVideo() {
  TransformToRobot();
}

void PlayerManager::TransformToCarWoVideo() {
  TransformToCar();
}

void PlayerManager::TransformToRobotFromFlyingCar(sp::Transform* newTransform) {
  if (auto* r = robot.get(); r && newTransform) SetPositionRotation(r->transform(), *newTransform);
  if (auto* r = robot.get()) {
    r->setActive(true);
    currentPlayer = &r->transform();
  }
  setAll(robotStuff, true);
  playerState = Player::robot;
}

void PlayerManager::TransformToCarWoVideo(sp::Transform* newTransform) {
  if (auto* c = car.get(); c && newTransform) {
    SetCarPositionAndRotation(c->transform(), *newTransform);
    c->setActive(true);
    currentPlayer = &c->transform();
  }
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  playerState = Player::car;
}

void PlayerManager::TransformToFlyingCarWoVideo() {
  sp::SceneObject* c = car.get();
  if (!c) return;
  if (auto* r = robot.get()) SetPositionRotation(r->transform(), c->transform());
  c->setActive(false);
  TransformedToCarEvent().raise(true);
  setAll(carstuff, false);
  if (auto* psm = PlayerStateManager::Instance()) psm->TransformToFlyBike(&c->transform());
}

void PlayerManager::TransformToHelicopterCarForRescue() {
  sp::SceneObject* c = car.get();
  if (!c) return;
  c->setActive(false);
  setAll(carstuff, false);
  setAll(robotStuff, false);
  if (auto* psm = PlayerStateManager::Instance()) psm->TransformToFlyBike(&c->transform());
}

void PlayerManager::TransformToCarDorrin() {
  setAll(robotStuff, false);
  if (auto* c = car.get()) {
    c->setActive(true);
    currentPlayer = &c->transform();
    if (auto* m = map.get()) m->setFollowTarget(&c->transform());
  }
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  playerState = Player::car;
}

void PlayerManager::refreshCharacters() {
  setAccurateCar();
  setAll(carstuff, true);
  if (auto* c = car.get()) {
    if (playerState == Player::car) c->setActive(true);
    currentPlayer = &c->transform();
  }
  playerState = Player::car;
}

void PlayerManager::switchCamera(bool switchToIngame) {
  if (auto* c = ingameUICamera.get()) c->object().setActive(switchToIngame);
}

void PlayerManager::showUnlockManager() {
  switchCamera(true);
}

float PlayerManager::GetCarHealth() {
  return 1000.f;
}
