#include "combat/enemies/enemy_container.h"

namespace {
struct EnemyContainerStatics {
  sp::Ref<EnemyContainer> registered;
  std::function<std::string()> semiMissionName;
};
sp::PerEngine<EnemyContainerStatics> enemyContainerStatics;

template <class T>
int randomIndex(const std::vector<T>& list) {
  return list.empty() ? -1 : sp::engine().random().range(0, static_cast<int>(list.size()));
}
}  // namespace

EnemyContainer* EnemyContainer::enemyContainer() {
  return enemyContainerStatics->registered.get();
}

std::function<std::string()>& EnemyContainer::currentSemiMissionName() {
  return enemyContainerStatics->semiMissionName;
}

void EnemyContainer::onStart() {
  if (!enemyContainerStatics->registered) enemyContainerStatics->registered = this;
}

void EnemyContainer::onDestroy() {
  if (enemyContainerStatics->registered.get() == this) enemyContainerStatics->registered = nullptr;
}

EnemyContainer::Pick EnemyContainer::SelectPlayer(const std::string& type) {
  Pick pick;
  if (type == "Enemies") {
    if (int i = randomIndex(enemies); i >= 0) pick.source = enemies[i];
  } else if (type == "Chase") {
    if (int i = randomIndex(aiCars); i >= 0) {
      sp::log::info("Random ", i);
      pick.placed = aiCars[i].get();
    }
  } else if (type == "MissionReach") {
    const auto& nameOf = currentSemiMissionName();
    const std::string name = nameOf ? nameOf() : std::string();
    const size_t slot = (name == "Reach4" || name == "Reach5") ? 0 : 1;
    if (slot < chasePoint.size()) pick.source = chasePoint[slot];
  } else {
    if (int i = randomIndex(civilians); i >= 0) pick.source = civilians[i];
  }
  if (!pick) sp::log::warn("EnemyContainer: nothing to select for \"", type, "\"");
  return pick;
}

sp::SceneObject* EnemyContainer::SpawnEnemy(const std::string& enemytype) {
  Pick pick = SelectPlayer(enemytype);
  if (pick.placed || !pick.source) return pick.placed;
  return &engine().instantiate(pick.source, sp::Vec3{0.f}, sp::math::identity(), nullptr, false);
}
