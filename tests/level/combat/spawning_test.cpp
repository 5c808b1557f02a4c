// Timed spawning, spawn slots, restarts and the closest-point rule, in the real level scene.
#include "combat/enemies/car_destruction_script.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "combat/enemies/random_point_on_nav_mesh.h"
#include "forms/active_player_script.h"
#include "level/level_fixture.h"
#include "platform/nav/navigation.h"

namespace leveltest {
namespace {

using Spawning = LevelTest;

// The names come back in the order of the list below, not the order in which the calls were
// scheduled, so the expected vectors in the restart test have to follow this list.
std::vector<std::string> pendingOf(const LocalGameManager& m) {
  std::vector<std::string> out;
  for (const char* n :
       {LocalGameManager::kStartMission, LocalGameManager::kCheckingForObjective,
        LocalGameManager::kReduceSpawnedEnemiesCount, LocalGameManager::kSpawnEnemies,
        LocalGameManager::kSpawnRandomEnemy, LocalGameManager::kDisableCarProjectileBtn,
        LocalGameManager::kDegradeMinigun})
    if (m.isCallPending(n)) out.push_back(n);
  return out;
}

// Queues a mix of calls, restarts spawning and compares what is still pending. The delayed
// SpawnEnemies and the two pickup timeouts must be gone, while the mission start, the objective
// check and the slot release must live on.
TEST_F(Spawning, ARestartCancelsOnlyTheSpawnersOwnCallsAndThePickupTimeouts) {
  loadLevel();
  runSeconds(0.5);
  lgm->gameSettings.isObjectiveOkClicked = true;
  lgm->callLater(LocalGameManager::kSpawnEnemies, 5.f, &LocalGameManager::SpawnEnemies);
  lgm->callLater(LocalGameManager::kDisableCarProjectileBtn, 10.f,
                 &LocalGameManager::DisableCarProjectileBtn);
  lgm->callLater(LocalGameManager::kDegradeMinigun, 10.f, &LocalGameManager::DegradeMinigun);
  lgm->callRepeating(LocalGameManager::kCheckingForObjective, 4.f, 2.f,
                     &LocalGameManager::CheckingForObjective);
  killOne();  // schedules a slot release
  lgm->SpawnEnemies();
  lgm->SpawnEnemies();  // twice: still one repeating spawn call
  EXPECT_EQ(pendingOf(*lgm),
            (std::vector<std::string>{"StartMission", "CheckingForObjective",
                                      "ReduceSpawnedEnemiesCount", "SpawnRandomEnemy"}));
  // A form announcing itself after OK restarts spawning the same way.
  ActivePlayerScript::activePlayerEvent().raise(&PlayerManager::instance()->robot->transform());
  EXPECT_EQ(pendingOf(*lgm),
            (std::vector<std::string>{"StartMission", "CheckingForObjective",
                                      "ReduceSpawnedEnemiesCount", "SpawnRandomEnemy"}));
  // The count stands at 3 after loading. Reaching 2 shows that the release queued by the kill
  // outlived the restarts and still ran.
  runSeconds(0.3);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 2);
}

TEST_F(Spawning, NothingSpawnsUntilAPlacedRobotGoes) {
  loadLevel();
  clickOk();
  // Long enough for the attempts due 10, 14 and 18 seconds after OK; with three robots out, none
  // of them may add a fourth.
  runSeconds(20.0);
  EXPECT_EQ(liveEnemies(), 3);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 3);
  killOne();
  runSeconds(0.1);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 3);
  // The slot release is delayed: the count is still 3 at 0.1 s after the kill and must be 2 by
  // 0.25 s.
  runSeconds(0.15);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 2);
  // Slightly more than one four-second repeat, so an attempt is sure to fall in this stretch and
  // take the freed slot.
  runSeconds(4.1);
  EXPECT_EQ(liveEnemies(), 3);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 3);
}

TEST_F(Spawning, AttemptsComeTenSecondsAfterOkThenEveryFour) {
  loadLevel(0, 0, R"("placedEnemies": [])");
  lgm->gameSettings.spawnedEnemiesCount = 0;
  // A cap well above the two spawns expected here, so that timing alone decides when the count
  // rises.
  lgm->gameSettings.maximumEnemiesEnabledAtATime = 10;
  // This second before the click shows that the ten seconds run from OK and not from the level
  // load.
  runSeconds(1.0);
  clickOk();
  // The checks sit 0.1 s either side of each attempt. Counted from OK, 9.9 s gives 0, 10.1 s gives
  // 1, 13.9 s gives 1 and 14.1 s gives 2.
  runSeconds(9.9);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 0);
  runSeconds(0.2);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 1);
  runSeconds(3.8);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 1);
  runSeconds(0.2);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 2);
  EXPECT_EQ(liveEnemies(), 2);
  // Spawned enemies stand on the mesh under the spawned-enemy container.
  for (auto* c : robots()) {
    EXPECT_EQ(c->object().parent(), lgm->newUI.robotAIContainer.get());
    sp::Vec3 on;
    EXPECT_TRUE(sp::Navigation::of(*engine).samplePosition(c->transform().position(), 0.5f, on));
  }
}

TEST_F(Spawning, TheCapHoldsAndAnEmptyPoolSpawnsNothing) {
  loadLevel(0, 0, R"("placedEnemies": [], "robotPresets": [], "mechPresets": [])");
  EXPECT_TRUE(lgm->gameSettings.enemiesList.empty());
  lgm->gameSettings.spawnedEnemiesCount = 0;
  // With no presets to choose from, an attempt must not take a slot either, or the count would
  // drift up with no robot behind it.
  for (int i = 0; i < 5; ++i) lgm->SpawnRandomEnemy();
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 0);
  // The second half needs a level built from other data, so the fixture is cycled by hand; lgm is
  // used again only after the new loadLevel.
  TearDown();
  SetUp();
  loadLevel(0, 0, R"("placedEnemies": [], "robotPresets": [["robot"]], "mechPresets": [])");
  ASSERT_EQ(lgm->gameSettings.enemiesList.size(), 1u);
  lgm->gameSettings.spawnedEnemiesCount = 0;
  lgm->gameSettings.maximumEnemiesEnabledAtATime = 2;
  runSeconds(0.1);
  // Six direct attempts against a cap of two: the count has to stop at 2, and the live robots must
  // agree with it.
  for (int i = 0; i < 6; ++i) lgm->SpawnRandomEnemy();
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 2);
  runFrames(1);
  EXPECT_EQ(liveEnemies(), 2);
}

// A slot is the spawn container's: only an enemy of its own that goes frees one. A death notice
// of the robot kind from anyone else (a soldier, a mech on the streets, a turret) frees none.
TEST_F(Spawning, SlotsAreFreedForTheSpawnersOwnEnemiesOnlyAndNeverBelowZero) {
  struct Case {
    const char* name;
    std::function<void(sp::Engine&)> event;
    int slots;
  };
  const Case cases[] = {
      {"placed robot killed", [this](sp::Engine&) { robots().front()->TakeDamage(1e6f); }, 2},
      {"robot-kind death of an enemy not in the container (a soldier)",
       [](sp::Engine&) { CutMeshOnDeath::EnemyDeadEvent().raise(300, EnemyType::ROBOT); }, 3},
      {"dragon death",
       [](sp::Engine&) { CutMeshOnDeath::EnemyDeadEvent().raise(500, EnemyType::DRAGON); }, 3},
      {"car explosion",
       [](sp::Engine&) { CarDestructionScript::CarExplodedEvent().raise(200, EnemyType::CAR); }, 3},
      {"robot despawn of an object not in the container",
       [](sp::Engine& e) {
         DespawnAIIfOutOfRange::DespawnAIEvent().raise(EnemyType::ROBOT, &e.createObject("x"));
       },
       3},
      {"dragon despawn",
       [](sp::Engine& e) {
         DespawnAIIfOutOfRange::DespawnAIEvent().raise(EnemyType::DRAGON, &e.createObject("x"));
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    loadLevel();
    c.event(*engine);
    runSeconds(0.25);
    EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, c.slots);
  }
  lgm->gameSettings.spawnedEnemiesCount = 0;
  lgm->ReduceSpawnedEnemiesCount();
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 0);
}

// One robot holds one slot: its death and a removal notice for it free that one slot only.
TEST_F(Spawning, ARobotThatDiesAndIsDespawnedFreesItsOneSlot) {
  loadLevel();
  auto* victim = robots().front();
  victim->TakeDamage(1e6f);
  DespawnAIIfOutOfRange::DespawnAIEvent().raise(EnemyType::ROBOT, &victim->object());
  runSeconds(0.3);
  EXPECT_EQ(lgm->gameSettings.spawnedEnemiesCount, 2);
  EXPECT_EQ(lgm->enemyDeaths(), 1);
  EXPECT_EQ(lgm->enemyDespawns(), 1);
}

TEST(ClosestPoint, NearestWinsTiesKeepTheFirstAndDeadEntriesGo) {
  sp::Engine engine;
  engine.addToBuildList("T", [](sp::Scene&) {});
  engine.loadSceneNow("T");
  auto at = [&](const char* n, sp::Vec3 p) {
    auto& o = engine.createObject(n);
    o.transform().setPosition(p);
    return sp::Ref<sp::Transform>(&o.transform());
  };
  auto& from = engine.createObject("From").transform();
  // Distances from the origin are 10, 3, 3 and 1. The nearest entry is destroyed before the
  // search, so the two at 3 tie and the earlier one, TieA, wins.
  std::vector<sp::Ref<sp::Transform>> list = {at("Far", {10, 0, 0}), at("TieA", {0, 0, 3}),
                                              at("TieB", {3, 0, 0}), at("Gone", {1, 0, 0})};
  engine.destroy(list[3]->object());
  engine.frame();
  EXPECT_EQ(LocalGameManager::GetClosestEnemy(list, &from)->object().name(), "TieA");
  // The search also prunes the caller's own list: the destroyed entry is gone from it, leaving
  // three.
  EXPECT_EQ(list.size(), 3u);
  for (auto& r : list) engine.destroy(r->object());
  engine.frame();
  EXPECT_EQ(LocalGameManager::GetClosestEnemy(list, &from), nullptr);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace leveltest
