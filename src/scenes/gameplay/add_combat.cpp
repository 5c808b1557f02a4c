// The level's enemies and the weapons' shared templates: soldiers on street corners, mech
// walkers on the streets, a patrol car round a block, and in flying levels anti-aircraft guns
// and the dragon spawner. Built before the player's forms, so the spawner and the dragons hear
// the first announcement of the active form.
#include <algorithm>

#include "combat/dragons/dragons.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "level/manager/local_game_manager.h"
#include "platform/core/state_dump.h"
#include "scenes/gameplay/combat_enemies.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/models/effect_models.h"
#include "scenes/models/weapon_mounts.h"

namespace scenes::gameplay {

using sp::Vec3;

namespace {

constexpr float kCornerInset = 1.5f;  // from the block's corner onto its sidewalk
constexpr float kNoSoldierNearStart = 25.f;
constexpr float kNoMechNearStart = 40.f;

Vec3 startPoint(const CityLayout& city) {
  return city.playerSpawn.empty() ? Vec3(0.f) : city.playerSpawn.front();
}

// Sorted by distance from `from`, leaving out those nearer than `minimum`.
std::vector<Vec3> byDistance(std::vector<Vec3> points, const Vec3& from, float minimum) {
  std::erase_if(points, [&](const Vec3& p) { return sp::math::distance(p, from) < minimum; });
  std::sort(points.begin(), points.end(), [&](const Vec3& a, const Vec3& b) {
    return sp::math::distance(a, from) < sp::math::distance(b, from);
  });
  return points;
}

std::vector<Vec3> streetCorners(const CityLayout& city) {
  std::vector<Vec3> out;
  float y = city.sidewalkHeight;
  for (const CityBlock& b : city.blocks) {
    for (float x : {b.minX + kCornerInset, b.maxX - kCornerInset})
      for (float z : {b.minZ + kCornerInset, b.maxZ - kCornerInset}) out.emplace_back(x, y, z);
  }
  return out;
}

// The middle of the street on each side of every block.
std::vector<Vec3> streetMiddles(const CityLayout& city) {
  std::vector<Vec3> out;
  float half = city.roadWidth * 0.5f;
  for (const CityBlock& b : city.blocks) {
    float cx = (b.minX + b.maxX) * 0.5f, cz = (b.minZ + b.maxZ) * 0.5f;
    out.emplace_back(b.maxX + half, 0.f, cz);
    out.emplace_back(b.minX - half, 0.f, cz);
    out.emplace_back(cx, 0.f, b.maxZ + half);
    out.emplace_back(cx, 0.f, b.minZ - half);
  }
  return out;
}

std::vector<Vec3> openGround(const CityLayout& city) {
  std::vector<Vec3> out;
  for (const CityBlock& b : city.blocks)
    if (b.kind != "buildings")
      out.emplace_back((b.minX + b.maxX) * 0.5f, 0.f, (b.minZ + b.maxZ) * 0.5f);
  // Without parks or plazas the guns stand at the crossings.
  if (out.empty())
    for (const CityBlock& b : city.blocks)
      out.emplace_back(b.maxX + city.roadWidth * 0.5f, 0.f, b.maxZ + city.roadWidth * 0.5f);
  return out;
}

float facing(const Vec3& from, const Vec3& to) {
  Vec3 d = to - from;
  return sp::math::toEuler(sp::math::lookRotation(Vec3(d.x, 0.f, d.z))).y;
}

// Round the block nearest the start, on the middle of its streets.
std::vector<Vec3> patrolLoop(const CityLayout& city, const Vec3& start) {
  const CityBlock* best = nullptr;
  float bestD = 1e9f;
  for (const CityBlock& b : city.blocks) {
    float d =
        sp::math::distance(Vec3((b.minX + b.maxX) * 0.5f, 0.f, (b.minZ + b.maxZ) * 0.5f), start);
    if (d < bestD) bestD = d, best = &b;
  }
  if (!best) return {};
  float h = city.roadWidth * 0.3f;
  float x0 = best->minX - h, x1 = best->maxX + h, z0 = best->minZ - h, z1 = best->maxZ + h;
  return {{x0, 0.f, z0}, {x0, 0.f, z1}, {x1, 0.f, z1}, {x1, 0.f, z0}};
}

}  // namespace

void addCombat(GameplayContext& ctx) {
  ctx.combat = loadCombatTuning(ctx.scene.engine().paths().dataFile("levels/levels.json"),
                                ctx.level.index < 0 ? 0 : ctx.level.index);
  const CombatTuning& t = ctx.combat;
  ctx.scene.engine().stateDump().offer("combat", ctx.scene.createObject("CombatState"));

  const models::CombatTemplates& templates = models::combatTemplates();
  if (LocalGameManager* lgm = ctx.levelManager) {
    lgm->objectContainer.playerMinigunMissileDefault = templates.minigunDefault;
    lgm->objectContainer.playerMinigunMissileUpgraded = templates.minigunUpgraded;
    if (!lgm->objectContainer.enemyDeathParticles)
      lgm->objectContainer.enemyDeathParticles = models::explosionTemplate("EnemyDeathBlast", 1.4f);
  }

  sp::SceneObject& enemies = ctx.scene.createObject("CombatEnemies");
  Vec3 start = startPoint(ctx.city);
  std::vector<Vec3> corners = byDistance(streetCorners(ctx.city), start, kNoSoldierNearStart);
  int soldiers = std::min<int>(t.soldiers + t.legacySoldiers, static_cast<int>(corners.size()));
  for (int i = 0; i < soldiers; ++i)
    addSoldier(enemies, corners[i], facing(corners[i], start), i >= t.soldiers, t);

  std::vector<Vec3> streets = byDistance(streetMiddles(ctx.city), start, kNoMechNearStart);
  // Every other street, so the walkers do not bunch up.
  for (int i = 0, placed = 0; placed < t.mechs && i < static_cast<int>(streets.size());
       i += 2, ++placed)
    ctx.walkers.push_back(&addMechWalker(enemies, streets[i], facing(streets[i], start), t));

  if (t.patrol) addPatrol(ctx.scene, patrolLoop(ctx.city, start), t);

  if (!ctx.level.flight) return;
  std::vector<Vec3> open = byDistance(openGround(ctx.city), start, 0.f);
  for (int i = 0; i < t.turrets && i < static_cast<int>(open.size()); ++i)
    ctx.turrets.push_back(&addTurret(enemies, open[i], t));
  sp::SceneObject& dragons = ctx.scene.createObject("DragonsContainer");
  auto& spawner = ctx.scene.createObject("DragonSpawner").addComponent<DragonSpawnScript>();
  spawner.maximumAIToSpawn = t.maximumDragons;
  spawner.dragonsContainer = &dragons.transform();
  spawner.offset = Vec3(0.f, 5.f, 0.f);
  spawner.circleRadius = 25.f;
  spawner.flyingPrefabs = dragonTemplates(t);
}

}  // namespace scenes::gameplay
