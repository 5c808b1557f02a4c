#include "forms/player_manager.h"

#include "career/global_game_manager.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/character.h"
#include "platform/packages/minimap.h"
#include "platform/ui/button.h"
#include "services/custom_ads_manager.h"

namespace {
struct PlayerManagerStatics {
  sp::Ref<PlayerManager> instance;
  sp::Event<bool> transformedToCar;
};
sp::PerEngine<PlayerManagerStatics> playerManagerStatics;
}  // namespace

PlayerManager* PlayerManager::instance() {
  return playerManagerStatics->instance.get();
}

sp::Event<bool>& PlayerManager::TransformedToCarEvent() {
  return playerManagerStatics->transformedToCar;
}

void PlayerManager::onCreate() {
  playerManagerStatics->instance = this;
  levelLink().playerOwner = this;
  levelLink().playerPort = this;
  setAccurateCar();
}

void PlayerManager::onEnabled() {
  engine().time().setTimeScale(1.f);
  CustomAdsManager::rewardedVideoCompleted().add(this, &PlayerManager::OncompleteRewardVideo);
}

void PlayerManager::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &PlayerManager::OncompleteRewardVideo);
}

void PlayerManager::onDestroy() {
  if (playerManagerStatics->instance.get() == this) playerManagerStatics->instance = nullptr;
  if (levelLink().playerPort == this) {
    levelLink().playerOwner = nullptr;
    levelLink().playerPort = nullptr;
  }
}

void PlayerManager::setAll(const std::vector<sp::Ref<sp::SceneObject>>& list, bool on) {
  for (auto& o : list)
    if (o) o->setActive(on);
}

void PlayerManager::setAccurateCar() {
  auto* root = GlobalGameManager::Instance();
  const int index = root ? root->GetCurrentCarIndex() : 0;
  for (int i = 0; i < static_cast<int>(PoliceCars.size()); ++i) {
    sp::SceneObject* c = PoliceCars[i].get();
    if (!c) continue;
    if (i != index) {
      c->setActive(false);
      continue;
    }
    car = c;
    if (auto* form = currentPlayer.get()) {
      c->transform().setPositionAndRotation(form->position() + form->up() * 2.f, form->rotation());
    }
    if (auto* cam = carCamera.get())
      if (auto* follow = cam->getComponentInChildren<sp::CarCamera>(true))
        follow->setPlayerCar(c->getComponent<sp::CarController>());
  }
  if (!car) sp::log::warn("PlayerManager: no police car for car index ", index);
}

void PlayerManager::ResetHealth() {
  if (!robot) return;
  if (auto* ch = robot->getComponentInChildren<sp::ThirdPersonCharacter>(true)) {
    ch->currentHealth = LevelPort::kFullHealth;
  }
}

void PlayerManager::EnableRobotStuff() {
  if (playerState != Player::robot) return;
  if (auto* cam = robotCamera.get()) cam->setActive(true);
  setAll(robotStuff, true);
}

void PlayerManager::EnableCarStuff() {
  if (playerState != Player::car) return;
  if (auto* cam = carCamera.get()) cam->setActive(true);
  setAll(carstuff, true);
}

void PlayerManager::DisableCurrentPlayer() {
  if (auto* c = car.get()) c->setActive(false);
  if (auto* r = robot.get()) r->setActive(false);
  setAll(carstuff, false);
  setAll(robotStuff, false);
}

sp::Transform* PlayerManager::TransformationDone() {
  return currentPlayer.get();
}

void PlayerManager::OncompleteRewardVideo() {
  if (LevelPort* l = level()) l->rewardVideoDone();
}

void PlayerManager::SetPositionRotation(sp::Transform& to, const sp::Transform& of) {
  const sp::Vec3 toEuler = to.localEulerAngles();
  const sp::Vec3 ofEuler = of.localEulerAngles();
  to.setPosition(of.position());
  to.setRotation(sp::math::fromEuler({toEuler.x, ofEuler.y, toEuler.z}));
}

void PlayerManager::SetCarPositionAndRotation(sp::Transform& to, const sp::Transform& of) {
  SetPositionRotation(to, of);
  to.setPosition(of.position() + sp::math::kUp);
}

void PlayerManager::ResetMiniMapPlayer() {
  if (auto* m = minimapPlayer.get()) {
    m->transform().setLocalPosition(sp::Vec3{0.f});
    m->transform().setLocalRotation(sp::math::identity());
  }
}
