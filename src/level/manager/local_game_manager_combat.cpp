// The level manager's combat half: the spawn pool, timed spawning, deaths into the score,
// pickups, the active form and the combat buttons.
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "combat/enemies/random_point_on_nav_mesh.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "forms/flight/flight_system.h"
#include "level/manager/local_game_manager.h"
#include "platform/packages/car_controller.h"
#include "platform/packages/car_tuning.h"
#include "platform/packages/character.h"

void LocalGameManager::buildSpawnPool() {
  auto& rng = engine().random();
  // An empty preset list adds nothing (drawing from it would pick a group that is not there).
  for (auto* presets : {&gameSettings.mechPresets, &gameSettings.robotPresets}) {
    if (presets->empty()) continue;
    const auto& chosen = (*presets)[rng.range(0, static_cast<int>(presets->size()))];
    for (const auto& t : chosen.enemiesForLevel)
      if (t) gameSettings.enemiesList.push_back(t);
  }
}

void LocalGameManager::GetPlayer(sp::Transform* activePlayer) {
  activePlayerTransform = activePlayer;
  if (auto* finder = gameSettings.randomPointOnNavMesh.get()) finder->SetActivePlayer(activePlayer);
  if (gameSettings.isObjectiveOkClicked) SpawnEnemies();
}

void LocalGameManager::SpawnEnemies() {
  // Only the spawner's own calls and the pickup timeouts restart; the mission start, the
  // objective wait and pending slot releases keep running.
  for (const char* name :
       {kSpawnEnemies, kSpawnRandomEnemy, kDisableCarProjectileBtn, kDegradeMinigun})
    cancelCall(name);
  callRepeating(kSpawnRandomEnemy, kFirstSpawnDelay, gameSettings.aiSpawningRepeatRate,
                &LocalGameManager::SpawnRandomEnemy);
}

void LocalGameManager::SpawnRandomEnemy() {
  auto& gs = gameSettings;
  if (gs.spawnedEnemiesCount >= gs.maximumEnemiesEnabledAtATime) return;
  auto* finder = gs.randomPointOnNavMesh.get();
  sp::Vec3 point;
  if (!finder || !finder->RandomPoint(point)) return;
  if (gs.enemiesList.empty()) return;
  const auto& t =
      gs.enemiesList[engine().random().range(0, static_cast<int>(gs.enemiesList.size()))];
  if (!t) return;
  engine().instantiate(t, point, sp::math::identity(), newUI.robotAIContainer.get());
  ++gs.spawnedEnemiesCount;
}

int LocalGameManager::liveSlotHolders() const {
  // The slots belong to the enemies under the spawn container (the placed ones and the
  // spawned ones): a soldier's, a turret's or a dragon's death frees none.
  sp::SceneObject* container = newUI.robotAIContainer.get();
  if (!container) return 0;
  int n = 0;
  for (const auto& c : container->children()) {
    if (!c->activeSelf() || c->isPendingDestroy()) continue;
    if (auto* d = c->getComponent<CutMeshOnDeath>(); d && d->meshCutted) continue;
    if (auto* r = c->getComponent<DespawnAIIfOutOfRange>(); r && r->isDespawned()) continue;
    ++n;
  }
  return n;
}

void LocalGameManager::ReduceSpawnedEnemiesCount() {
  const int live = liveSlotHolders();
  if (gameSettings.spawnedEnemiesCount > live) --gameSettings.spawnedEnemiesCount;
}

void LocalGameManager::SpawnNewEnemy(EnemyType eType, sp::SceneObject*) {
  ++despawns_;
  if (eType == EnemyType::ROBOT)
    callLater(kReduceSpawnedEnemiesCount, gameSettings.delayBeforeSpawningNextEnemy,
              &LocalGameManager::ReduceSpawnedEnemiesCount);
}

void LocalGameManager::EnemyDied(int score, EnemyType eType) {
  ++deaths_;
  // Every enemy that dies counts on the complete screen's KILLS.
  ++totalEnemiesKilled;
  collectedScore += score;
  if (auto* t = newUI.enemyKilledText.get()) {
    t->setText("+ " + std::to_string(score));
    t->object().setActive(true);
    cancelCall(kHideKillText);
    callLater(kHideKillText, kKillTextSeconds, &LocalGameManager::HideKillText);
  }
  if (auto* t = newUI.completecoinstext.get()) t->setText(std::to_string(levelCoins()));
  const std::string line =
      std::to_string(collectedScore) + " / " + std::to_string(levelDetails->scoreToCollect);
  if (auto* t = newUI.inGameScoreText.get()) t->setText(line);
  if (auto* t = newUI.scoreObjectiveText.get()) t->setText(line);
  winTest();
  if (eType == EnemyType::ROBOT)
    callLater(kReduceSpawnedEnemiesCount, gameSettings.delayBeforeSpawningNextEnemy,
              &LocalGameManager::ReduceSpawnedEnemiesCount);
}

void LocalGameManager::HideKillText() {
  if (auto* t = newUI.enemyKilledText.get()) t->object().setActive(false);
}

sp::Transform* LocalGameManager::GetClosestEnemy(std::vector<sp::Ref<sp::Transform>>& list,
                                                 const sp::Transform* fromThis) {
  std::erase_if(list, [](const sp::Ref<sp::Transform>& r) { return !r; });
  if (list.empty()) return nullptr;
  if (!fromThis) return list.front().get();
  const sp::Vec3 from = fromThis->position();
  sp::Transform* best = nullptr;
  float bestD = 0.f;
  for (auto& r : list) {
    sp::Vec3 d = r->position() - from;
    float dd = glm::dot(d, d);
    if (!best || dd < bestD) {
      best = r.get();
      bestD = dd;
    }
  }
  return best;
}

sp::CarController* LocalGameManager::playerCar() {
  // The player's car only: an AI car is never the one the HUD's buttons drive.
  if (!activeCar) {
    for (auto* c : engine().findObjectsOfType<sp::CarController>())
      if (c->playerControlled) {
        activeCar = c;
        break;
      }
  }
  return activeCar.get();
}

void LocalGameManager::PickupTriggered(PickupType type, Pickup*) {
  switch (type) {
    case PickupType::COIN:
    case PickupType::DIAMOND: {
      auto* img = newUI.pickupImage.get();
      if (!img) return;
      const bool coin = type == PickupType::COIN;
      img->sprite = coin ? newUI.coinSprite : newUI.gemSprite;
      img->color = coin ? newUI.coinsSpriteColor : newUI.gemSpriteColor;
      img->object().setActive(true);
      return;
    }
    case PickupType::WEAPON: {
      sp::CarController* car = playerCar();
      if (!activeRobot) activeRobot = engine().findObjectOfType<sp::ThirdPersonCharacter>();
      if (car && car->object().activeInHierarchy()) {
        if (!carWeapons)
          carWeapons = car->object().getComponentInChildren<CustomWeaponController>(true);
        if (!carWeapons) return;
        unlockCarLauncher();
        sp::log::info("Weapon pickup: the car's launcher for ", kWeaponPickupTime, " s");
        callLater(kDisableCarProjectileBtn, kWeaponPickupTime,
                  &LocalGameManager::DisableCarProjectileBtn);
      } else if (auto* robot = activeRobot.get(); robot && robot->object().activeInHierarchy()) {
        if (!robotWeapons)
          robotWeapons = robot->object().getComponentInChildren<CustomWeaponController>(true);
        if (!robotWeapons) return;
        upgradeRobotMinigun(true);
        sp::log::info("Weapon pickup: the robot's upgraded minigun for ", kWeaponPickupTime, " s");
        callLater(kDegradeMinigun, kWeaponPickupTime, &LocalGameManager::DegradeMinigun);
      }
      return;
    }
    case PickupType::HEALTH:
    case PickupType::RAMP:
      return;
  }
}

void LocalGameManager::DisableCarProjectileBtn() {
  if (auto* b = newUI.carProjectileButton.get()) b->setActive(false);
  if (!carWeapons)
    if (auto* car = playerCar())
      carWeapons = car->object().getComponentInChildren<CustomWeaponController>(true);
  lockCarLauncher();
}

void LocalGameManager::DegradeMinigun() {
  if (robotWeapons) upgradeRobotMinigun(false);
}

void LocalGameManager::ShootCarBullets(bool shoot) {
  if (!activeCar && activePlayerTransform)
    activeCar = activePlayerTransform->object().getComponent<sp::CarController>();
  if (!activeCar) return;
  carLaunchBullets(shoot);
}

void LocalGameManager::ShootCarLauncher() {
  if (!activeCar && activePlayerTransform)
    activeCar = activePlayerTransform->object().getComponent<sp::CarController>();
  if (!activeCar) return;
  carThrowFireball();
}

void LocalGameManager::ShootFlyingCarBullets(bool shoot) {
  if (!activeFlyingCar && activePlayerTransform)
    activeFlyingCar = activePlayerTransform->object().getComponent<FlightSystem>();
  if (!activeFlyingCar) return;
  flyingLaunchBullets(shoot);
}

void LocalGameManager::ShootFlyingCarLauncher() {
  if (!activeFlyingCar && activePlayerTransform)
    activeFlyingCar = activePlayerTransform->object().getComponent<FlightSystem>();
  if (!activeFlyingCar) return;
  flyingThrowFireball();
}

void LocalGameManager::NosPressed(bool nosOn) {
  if (!activeCar && activePlayerTransform)
    activeCar = activePlayerTransform->object().getComponent<sp::CarController>();
  isNosOn = nosOn;
  if (auto* gas = newUI.gasButton.get()) gas->pressing = nosOn;
  // The game owns the car's boost input: nitro while the button is held.
  if (auto* car = activeCar.get()) {
    car->externalBoost = true;
    car->boostInput = nosOn ? sp::car_tuning::kNitroBoostInput : 1.f;
  }
}

void LocalGameManager::OpenWings(bool open) {
  openWingsOfFlight(open);
}

void LocalGameManager::onUpdate() {
  if (auto* car = activeCar.get()) car->permanentGas = isNosOn;
}
