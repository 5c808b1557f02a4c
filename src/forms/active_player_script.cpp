#include "forms/active_player_script.h"

#include "career/global_game_manager.h"
#include "career/level_details.h"
#include "combat/game_settings.h"
#include "foundation/level_link.h"

sp::Event<sp::Transform*>& ActivePlayerScript::activePlayerEvent() {
  return levelLink().activePlayer;
}

void ActivePlayerScript::onEnabled() {
  activePlayerEvent().raise(&transform());
}

void EnableSelectedTransformationVehicleAndRobot::onCreate() {
  int robotIndex = 0;
  int vehicleIndex = 0;
  LevelPort* l = level();
  if (l && l->settings().enableTesting && l->details()) {
    robotIndex = l->details()->selectedRobotIndex;
    vehicleIndex = l->details()->selectedCarIndex;
  } else if (auto* root = GlobalGameManager::Instance()) {
    robotIndex = root->GetCurrentRobotIndex();
    vehicleIndex = root->GetCurrentCarIndex();
  }
  // Indices past a list's end (a catalog larger than the scene's models) leave it as it is.
  auto at = [](const std::vector<sp::Ref<sp::SceneObject>>& list, int i) -> sp::SceneObject* {
    return (i >= 0 && i < static_cast<int>(list.size())) ? list[i].get() : nullptr;
  };
  if (auto* r = at(robots, robotIndex)) r->setActive(true);
  if (auto* c = at(robotCharacters, robotIndex)) {
    c->setActive(true);
    c->setSiblingIndex(1);
    startRoutine(ActivateRoot(c));
  }
  for (auto& group : vehiclesList)
    if (auto* v = at(group.vehicles, vehicleIndex)) v->setActive(true);
}

sp::Routine EnableSelectedTransformationVehicleAndRobot::ActivateRoot(
    sp::Ref<sp::SceneObject> character) {
  co_await sp::wait(kRootDelay);
  if (auto* c = character.get()) c->root().setActive(true);
}

void SetPlayerPositionBasedOnSpawnPoint::onCreate() {
  std::vector<sp::Transform*> live;
  for (auto& p : spawnPoints)
    if (p) live.push_back(p.get());
  if (live.empty()) return;
  auto* p = live[engine().random().range(0, static_cast<int>(live.size()))];
  transform().setPositionAndRotation(p->position(), p->rotation());
}
