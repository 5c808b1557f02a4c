// One frame of the shipped level ("Gameplay", the shipped city) in a fight: 60 soldiers and
// mechs (45 soldiers, 15 walkers) around the robot, shooting and walking on the navigation mesh,
// and 200 minigun rounds in flight at them. Fallen enemies are replaced so the count holds.
// Each measured frame runs exactly one physics step; run it pinned to one core:
//   taskset -c 0 build/release/bench/combat/bench_combat
#include <benchmark/benchmark.h>

#include <filesystem>

#include "combat/enemies/humanoid_ai.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "forms/player_manager.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/engine.h"
#include "platform/packages/launcher.h"
#include "scenes/gameplay/combat_enemies.h"
#include "scenes/models/weapon_mounts.h"
#include "scenes/scene_list.h"

namespace {

using sp::Vec3;

constexpr int kSoldiers = 45;
constexpr int kMechs = 15;
constexpr int kRounds = 200;

// Keeps the fight going: enemies topped up round the robot, rounds in the air aimed at them,
// the level's health pool full and its target out of reach.
class FightKeeper : public sp::Component {
  SP_COMPONENT(FightKeeper)
 public:
  std::vector<sp::Ref<sp::SceneObject>> rounds;
  std::vector<sp::Ref<sp::SceneObject>> soldiers, mechs;
  CombatTuning tuning;
  int replaced = 0;

  void onUpdate() override {
    if (auto* level = LocalGameManager::instance()) {
      level->currentHealth = level->maxHealth;
      if (level->levelDetails) level->levelDetails->scoreToCollect = 1 << 30;
    }
    sp::Transform* robot =
        PlayerManager::instance() ? PlayerManager::instance()->currentPlayer.get() : nullptr;
    Vec3 centre = robot ? robot->position() : Vec3(0.f);
    sp::Random& rnd = engine().random();
    auto around = [&](float r) {
      float a = rnd.range(0.f, 6.283f);
      return centre + Vec3(std::cos(a) * r, 0.f, std::sin(a) * r);
    };
    auto topUp = [&](std::vector<sp::Ref<sp::SceneObject>>& list, int n, bool mech) {
      std::erase_if(list, [](const sp::Ref<sp::SceneObject>& r) {
        return !r || r->isPendingDestroy() || !r->activeInHierarchy();
      });
      while (static_cast<int>(list.size()) < n) {
        Vec3 at = around(rnd.range(12.f, 40.f));
        sp::SceneObject* o =
            mech ? &scenes::gameplay::addMechWalker(*container, at, 0.f, tuning).object()
                 : &scenes::gameplay::addSoldier(*container, at, 0.f, list.size() % 4 == 3, tuning);
        if (mech && robot) o->getComponent<MechEnemyAi>()->target = robot;
        list.emplace_back(o);
        ++replaced;
      }
    };
    topUp(soldiers, kSoldiers, false);
    topUp(mechs, kMechs, true);
    std::erase_if(rounds, [](const sp::Ref<sp::SceneObject>& r) { return !r; });
    const sp::TemplateRef& shot = scenes::models::combatTemplates().minigunDefault;
    while (static_cast<int>(rounds.size()) < kRounds) {
      Vec3 from = around(rnd.range(30.f, 60.f)) + Vec3(0.f, 1.2f, 0.f);
      Vec3 to = around(rnd.range(0.f, 30.f)) + Vec3(0.f, 1.f, 0.f);
      Vec3 dir = sp::math::normalize(to - from);
      sp::SceneObject& b = engine().instantiate(shot, from, sp::math::lookRotation(dir));
      b.getComponent<sp::Projectile>()->launch(dir, nullptr);
      rounds.emplace_back(&b);
    }
  }
  sp::SceneObject* container = nullptr;
};

void BM_CombatFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "sp-bench-combat";
  std::filesystem::create_directories(dir);
  sp::EngineConfig config;
  config.frameDt = sp::Clock::kPhysicsStep;  // one physics step per frame
  config.persistentDir = dir.string();
  config.dataDir = SP_BENCH_DATA_DIR;
  config.loadSettingsFile = false;
  sp::Log::setLevel(sp::LogLevel::Error);
  sp::Engine engine(config);
  scenes::registerGameScenes(engine);
  engine.loadSceneNow(scenes::kGameplayScene);
  sp::SceneObject& fight = engine.createObject("BenchFight");
  auto& keeper = fight.addComponent<FightKeeper>();
  keeper.container = &engine.createObject("BenchEnemies");
  engine.runFrames(150);  // the enemies find the robot, the rounds fill the air

  int replacedBefore = keeper.replaced;
  for (auto _ : state) engine.frame();

  int shooting = 0;
  for (auto* s : engine.findObjectsOfType<HumanoidAi>())
    if (s->animatorStae == "shoot") ++shooting;
  for (auto* m : engine.findObjectsOfType<MechEnemyAi>())
    if (m->shooting()) ++shooting;
  state.counters["enemies"] = static_cast<double>(keeper.soldiers.size() + keeper.mechs.size());
  state.counters["shooting"] = shooting;
  state.counters["rounds"] = static_cast<double>(engine.findObjectsOfType<sp::Projectile>().size());
  state.counters["replacedPerFrame"] = static_cast<double>(keeper.replaced - replacedBefore) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
