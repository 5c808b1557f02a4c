// Switching the player between car and robot, instantly or with the transformation robot's
// animation and its waits, and handing the car over to the flying form. Each form's camera rig
// sits in its control group; while an animation plays every group is off and the level camera
// watches the transformation robot.
#include "audio/sound_manager.h"
#include "career/catalog_factories.h"
#include "career/global_game_manager.h"
#include "forms/health/player_car_health.h"
#include "forms/player_manager.h"
#include "forms/player_state_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/camera.h"
#include "platform/input/input.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/minimap.h"

namespace {
constexpr float kUnlockViewTimeScale = 0.001f;
constexpr double kSettleAfterCar = 0.1;
}  // namespace

void PlayerManager::followWithMinimap(sp::SceneObject& form) {
  currentPlayer = &form.transform();
  if (sp::Minimap* m = map.get()) m->setFollowTarget(&form.transform());
  if (sp::SceneObject* icon = minimapPlayer.get()) icon->setParent(&form, false);
  ResetMiniMapPlayer();
}

void PlayerManager::detachMinimapIcon() {
  if (sp::SceneObject* icon = minimapPlayer.get()) icon->setParent(nullptr);
}

void PlayerManager::playTransformation(const sp::Transform& at, const char* state) {
  if (auto* s = SoundManager::Instance()) s->PlayTransformation();
  sp::SceneObject& tr = *transformationRobot;
  SetPositionRotation(tr.transform(), at);
  tr.setActive(true);
  if (auto* a = tr.getComponentInChildren<sp::Animator>()) a->play(state);
}

void PlayerManager::TransforPlayer() {
  if (auto* s = SoundManager::Instance()) s->PlayTransformation();
  sp::Input& in = sp::Input::of(engine());
  in.resetAxis("Horizontal");
  in.resetAxis("Vertical");
  if (playerState == Player::car) {
    TransformToRobot();
  } else {
    TransformToCar();
    if (sp::SceneObject* rig = carCamera.get()) rig->setActive(true);
  }
}

void PlayerManager::TransformToCar() {
  sp::SceneObject& c = *car;
  sp::SceneObject& r = *robot;
  playerState = Player::car;
  SetPositionRotation(c.transform(), r.transform());
  c.transform().setPosition(r.transform().position() + sp::math::kUp * carRideHeight);
  r.setActive(false);
  setAll(robotStuff, false);
  c.setActive(true);
  TransformedToCarEvent().raise(true);
  if (carCamera && robotCamera)
    carCamera->transform().setPosition(robotCamera->transform().position());
  followWithMinimap(c);
  setAll(carstuff, true);
  playerState = Player::car;
}

void PlayerManager::TransformToRobot() {
  sp::SceneObject& c = *car;
  sp::SceneObject& r = *robot;
  playerState = Player::robot;
  if (sp::SceneObject* rig = robotCamera.get()) rig->setActive(true);
  SetPositionRotation(r.transform(), c.transform());
  r.transform().setPosition(c.transform().position() - sp::math::kUp * carRideHeight);
  c.setActive(false);
  detachMinimapIcon();
  setAll(carstuff, false);
  TransformedToCarEvent().raise(false);
  r.setActive(true);
  followWithMinimap(r);
  setAll(robotStuff, true);
  playerState = Player::robot;
}

void PlayerManager::TransformToRobotWoVideo() {
  startRoutine(carToRobot());
}

sp::Routine PlayerManager::carToRobot() {
  sp::SceneObject& c = *car;
  sp::SceneObject& r = *robot;
  SetPositionRotation(r.transform(), c.transform());
  setAll(carstuff, false);
  TransformedToCarEvent().raise(false);
  c.setActive(false);
  playTransformation(r.transform(), "CarToRobot");
  co_await sp::wait(carToRobotWaitTime);
  becomeRobotAfterAnimation();
}

void PlayerManager::becomeRobotAfterAnimation() {
  if (sp::SceneObject* tr = transformationRobot.get()) tr->setActive(false);
  sp::SceneObject& r = *robot;
  r.setActive(true);
  followWithMinimap(r);
  setAll(robotStuff, true);
  playerState = Player::robot;
}

void PlayerManager::TransformToCarWoVideo() {
  startRoutine(robotToCar());
}

sp::Routine PlayerManager::robotToCar() {
  sp::SceneObject& c = *car;
  sp::SceneObject& r = *robot;
  SetCarPositionAndRotation(c.transform(), r.transform());
  setAll(robotStuff, false);
  r.setActive(false);
  playTransformation(r.transform(), "RobotToCar");
  co_await sp::wait(robotToCarWaitTime);
  if (carCamera && robotCamera)
    carCamera->transform().setPositionAndRotation(robotCamera->transform().position(),
                                                  robotCamera->transform().rotation());
  if (sp::SceneObject* tr = transformationRobot.get()) tr->setActive(false);
  c.setActive(true);
  followWithMinimap(c);
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  playerState = Player::car;
  co_await sp::wait(kSettleAfterCar);
}

void PlayerManager::TransformToRobotFromFlyingCar(sp::Transform* newTransform) {
  startRoutine(flyingToRobot(newTransform));
}

sp::Routine PlayerManager::flyingToRobot(sp::Transform* newTransform) {
  sp::SceneObject& r = *robot;
  if (newTransform) SetPositionRotation(r.transform(), *newTransform);
  playTransformation(newTransform ? *newTransform : r.transform(), "CarToRobot");
  co_await sp::wait(transformationWaitTime);
  becomeRobotAfterAnimation();
}

void PlayerManager::TransformToCarWoVideo(sp::Transform* newTransform) {
  startRoutine(flyingToCar(newTransform));
}

sp::Routine PlayerManager::flyingToCar(sp::Transform* newTransform) {
  sp::SceneObject& c = *car;
  if (newTransform) SetPositionRotation(c.transform(), *newTransform);
  c.setActive(true);
  co_await sp::wait(kSettleAfterCar);
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  followWithMinimap(c);
  playerState = Player::car;
}

bool PlayerManager::flyingVehicleReady() {
  PlayerStateManager* psm = PlayerStateManager::Instance();
  if (psm) psm->SetFlyingBikeIfNull();
  if (psm && psm->flyBike) return true;
  // Switching the car off here would leave the player with no form at all.
  sp::log::warn("PlayerManager: no flying vehicle for this car; the car stays");
  return false;
}

void PlayerManager::TransformToFlyingCarWoVideo() {
  if (!flyingVehicleReady()) return;
  if (auto* s = SoundManager::Instance()) s->PlayTransformation();
  sp::SceneObject& c = *car;
  if (sp::SceneObject* r = robot.get()) SetPositionRotation(r->transform(), c.transform());
  c.setActive(false);
  TransformedToCarEvent().raise(true);
  detachMinimapIcon();
  setAll(carstuff, false);
  PlayerStateManager::Instance()->TransformToFlyBike(&c.transform());
}

void PlayerManager::TransformToHelicopterCarForRescue() {
  if (!flyingVehicleReady()) return;
  sp::SceneObject& c = *car;
  if (sp::SceneObject* r = robot.get()) SetPositionRotation(r->transform(), c.transform());
  c.setActive(false);
  detachMinimapIcon();
  setAll(carstuff, false);
  setAll(robotStuff, false);
  PlayerStateManager::Instance()->TransformToFlyBike(&c.transform());
}

void PlayerManager::TransformToCarDorrin() {
  setAll(robotStuff, false);
  sp::SceneObject& c = *car;
  c.setActive(true);
  if (carCamera && robotCamera)
    carCamera->transform().setPosition(robotCamera->transform().position());
  followWithMinimap(c);
  setAll(carstuff, true);
  TransformedToCarEvent().raise(true);
  playerState = Player::car;
}

void PlayerManager::refreshCharacters() {
  setAccurateCar();
  setAll(carstuff, true);
  sp::SceneObject& c = *car;
  if (playerState == Player::car) c.setActive(true);
  if (carCamera)
    if (auto* follow = carCamera->getComponentInChildren<sp::CarCamera>(true))
      follow->setPlayerCar(c.getComponent<sp::CarController>());
  playerState = Player::car;
  currentPlayer = &c.transform();
  if (sp::SceneObject* icon = minimapPlayer.get()) icon->setParent(&c, false);
  ResetMiniMapPlayer();
}

void PlayerManager::switchCamera(bool switchToIngame) {
  if (switchToIngame) {
    if (sp::Camera* ui = ingameUICamera.get()) ui->object().setActive(true);
    if (sp::SceneObject* rig = carCamera.get()) rig->setActive(false);
    if (sp::SceneObject* rig = robotCamera.get()) rig->setActive(false);
    return;
  }
  if (sp::Camera* ui = ingameUICamera.get()) ui->object().setActive(false);
  if (playerState == Player::car) {
    if (sp::SceneObject* rig = carCamera.get()) rig->setActive(true);
    setAll(carstuff, true);
  } else {
    if (sp::SceneObject* rig = robotCamera.get()) rig->setActive(true);
    setAll(robotStuff, true);
  }
}

void PlayerManager::showUnlockManager() {
  if (SoundManager* sound = SoundManager::Instance())
    if (sound->effects && sound->powerUp) sound->effects->playOneShot(sound->powerUp);
  engine().time().setTimeScale(kUnlockViewTimeScale);
  switchCamera(true);
  setAll(robotStuff, false);
  setAll(carstuff, false);
  if (GlobalGameManager* root = GlobalGameManager::Instance(); root && root->carFactory)
    (void)root->carFactory->isThereACarThatCanBeBought(true);
}

void PlayerManager::closeUnlockView() {
  switchCamera(false);
  if (LevelPort* l = level()) l->resume();
}

float PlayerManager::GetCarHealth() {
  if (sp::SceneObject* c = car.get())
    if (auto* h = c->getComponent<PlayerCarHealth>()) return h->currentHealth;
  LevelPort* l = level();
  return l ? l->health() : 0.f;
}
