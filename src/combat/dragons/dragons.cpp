#include "combat/dragons/dragons.h"

#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "foundation/level_link.h"
#include "platform/packages/launcher.h"

namespace {
constexpr std::int32_t kFireHash = sp::nameHash("FIRE");
}

// ---- spawner ----

void DragonSpawnScript::onEnabled() {
  levelLink().activePlayer.add(this, &DragonSpawnScript::GetPlayer);
  CutMeshOnDeath::EnemyDeadEvent().add(this,
                                       static_cast<void (DragonSpawnScript::*)(int, EnemyType)>(
                                           &DragonSpawnScript::ReduceSpawnAICount));
  DespawnAIIfOutOfRange::DespawnAIEvent().add(this, &DragonSpawnScript::AIOutOfRange);
  CarDestructionScript::FlyinCarExplodedEvent().add(
      this, static_cast<void (DragonSpawnScript::*)()>(&DragonSpawnScript::ReduceSpawnAICount));
}

void DragonSpawnScript::onDisabled() {
  levelLink().activePlayer.remove(this, &DragonSpawnScript::GetPlayer);
  CutMeshOnDeath::EnemyDeadEvent().remove(this,
                                          static_cast<void (DragonSpawnScript::*)(int, EnemyType)>(
                                              &DragonSpawnScript::ReduceSpawnAICount));
  DespawnAIIfOutOfRange::DespawnAIEvent().remove(this, &DragonSpawnScript::AIOutOfRange);
  CarDestructionScript::FlyinCarExplodedEvent().remove(
      this, static_cast<void (DragonSpawnScript::*)()>(&DragonSpawnScript::ReduceSpawnAICount));
}

void DragonSpawnScript::GetPlayer(sp::Transform* p) {
  playerTransform = p;
  // A later form that cannot fly leaves the repetition running.
  if (!p || !isFlyingForm(p->object())) return;
  cancelAllCalls();
  callRepeating("SpawnAI", kFirstSpawn, aiSpawningRepeatRate, &DragonSpawnScript::SpawnAI);
}

void DragonSpawnScript::SpawnAI() {
  sp::Transform* p = playerTransform.get();
  if (currentSpawnedAICount >= maximumAIToSpawn || !p) return;
  // Without templates nothing is made and nothing counted.
  if (flyingPrefabs.empty()) return;
  sp::Random& random = engine().random();
  sp::Vec3 at = p->position();
  float h = kBaseHeight;
  if (at.y > kBaseHeight) h = at.y + static_cast<float>(random.range(-5, 5));
  sp::Vec3 centre = sp::Vec3(at.x, h, at.z) + p->forward() + offset;
  sp::Vec3 position = centre + random.insideUnitSphere() * circleRadius;
  const sp::TemplateRef& t = flyingPrefabs[static_cast<std::size_t>(
      random.range(0, static_cast<int>(flyingPrefabs.size())))];
  if (!t) return;
  sp::SceneObject* parent = dragonsContainer ? &dragonsContainer->object() : nullptr;
  engine().instantiate(t, position, sp::math::identity(), parent);
  ++currentSpawnedAICount;
  ++spawnedTotal_;
}

void DragonSpawnScript::ReduceSpawnAICount(int, EnemyType type) {
  if (type != EnemyType::DRAGON) return;
  ++dragonDeaths_;
  if (currentSpawnedAICount > 0) --currentSpawnedAICount;
}

void DragonSpawnScript::AIOutOfRange(EnemyType type, sp::SceneObject*) {
  if (type == EnemyType::DRAGON && currentSpawnedAICount > 0) --currentSpawnedAICount;
}

void DragonSpawnScript::ReduceSpawnAICount() {
  if (currentSpawnedAICount > 0) --currentSpawnedAICount;
}

// ---- dragon ----

void DragonScript::onStart() {
  dragonAnimator = object().getComponentInChildren<sp::Animator>(true);
}

void DragonScript::onEnabled() {
  sp::WeaponLauncher::aiLauncherFired().add(this, &DragonScript::PlayFireAnimation);
  levelLink().activePlayer.add(this, &DragonScript::GetActivePlayer);
}

void DragonScript::onDisabled() {
  sp::WeaponLauncher::aiLauncherFired().remove(this, &DragonScript::PlayFireAnimation);
  levelLink().activePlayer.remove(this, &DragonScript::GetActivePlayer);
}

void DragonScript::PlayFireAnimation(bool play) {
  if (!play) return;
  ++fires_;
  if (sp::Animator* a = dragonAnimator.get()) a->setTrigger(kFireHash);
}
