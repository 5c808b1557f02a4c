#include "diagnostics/combat_state_dump.h"

#include "combat/dragons/dragons.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/humanoid_ai.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "combat/enemies/random_ai_rai.h"
#include "combat/weapons/custom_bullet_script.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "forms/health/player_projectile_damage.h"
#include "platform/core/state_dump.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/launcher.h"

using nlohmann::json;

namespace {

std::string templateName(const sp::TemplateRef& t) {
  return t ? t->name : "";
}

std::string targetName(const sp::Ref<sp::Transform>& t) {
  return t ? t->object().name() : "";
}

json cutMesh(const sp::SceneObject& o) {
  auto* c = o.getComponent<CutMeshOnDeath>();
  if (!c) return nullptr;
  return json{{"health", c->currentHealth}, {"dead", c->meshCutted}};
}

}  // namespace

void CombatStateDump::onCreate() {
  engine().stateDump().addSection(
      kSection, [this] { return dump(); }, this);
}

void CombatStateDump::onDestroy() {
  engine().stateDump().removeSection(kSection);
}

json CombatStateDump::dump() const {
  sp::Engine& e = engine();
  json weapons = json::array();
  int minigunShots = 0, fireballShots = 0;
  for (CustomWeaponController* w : e.findObjectsOfType<CustomWeaponController>(true)) {
    int shots = 0;
    for (auto& b : w->bullets)
      if (b) shots += b->shotsFired();
    int heavy = w->fireball ? w->fireball->shotsFired() : 0;
    minigunShots += shots;
    fireballShots += heavy;
    weapons.push_back(
        {{"object", w->object().path()},
         {"active", w->object().activeInHierarchy()},
         {"isCarWeapon", w->isCarWeapon},
         {"gameOver", w->gameOver},
         {"launchBullets", w->launchBullets},
         {"throwingFireBalls", w->throwingFireBalls},
         {"upgraded", w->upgraded()},
         {"barrels", w->bullets.size()},
         {"template",
          w->bullets.empty() || !w->bullets[0] ? "" : templateName(w->bullets[0]->Missile)},
         {"fireballActive", w->fireball && w->fireball->object().activeSelf()},
         {"minigunShots", shots},
         {"fireballShots", heavy},
         {"throws", w->throws()},
         {"animatorState", w->m_Animator ? w->m_Animator->currentState().name : ""}});
  }

  json byTemplate = json::object();
  int live = 0;
  for (sp::Projectile* p : e.findObjectsOfType<sp::Projectile>()) {
    ++live;
    std::string n = p->object().name();
    byTemplate[n] = byTemplate.value(n, 0) + 1;
  }
  int homing = static_cast<int>(e.findObjectsOfType<CustomBulletScript>().size());

  json enemies = json::array();
  int enemyLineTests = 0;
  auto soldier = [&](const Enemy& s, const char* cls, const std::string& state) {
    enemyLineTests += s.lineTests();
    enemies.push_back({{"class", cls},
                       {"name", s.object().name()},
                       {"state", s.isDead ? "dead" : state},
                       {"health", s.currentHealth},
                       {"target", targetName(s.target)},
                       {"cutMesh", cutMesh(s.object())}});
  };
  for (HumanoidAi* s : e.findObjectsOfType<HumanoidAi>())
    soldier(*s, "HumanoidAi", s->animatorStae);
  for (LegacyEnemyAi* s : e.findObjectsOfType<LegacyEnemyAi>())
    soldier(*s, "LegacyEnemyAi", s->animatorStae);
  for (MechEnemyAi* m : e.findObjectsOfType<MechEnemyAi>()) {
    enemies.push_back({{"class", "MechEnemyAi"},
                       {"name", m->object().name()},
                       {"model", MechEnemyAi::modelTypeName(m->modelType)},
                       {"state", !m->isAlive     ? "dead"
                                 : m->shooting() ? "shoot"
                                                 : "ready"},
                       {"health", m->health.currentHealth},
                       {"target", targetName(m->target)},
                       {"volleys", m->volleys()},
                       {"cutMesh", cutMesh(m->object())}});
  }
  int dragonFires = 0;
  for (DragonScript* d : e.findObjectsOfType<DragonScript>()) {
    dragonFires += d->fireAnimations();
    auto* c = d->object().getComponent<CutMeshOnDeath>();
    auto* creature = d->object().getComponent<sp::CreatureAI>();
    enemies.push_back({{"class", "DragonScript"},
                       {"name", d->object().name()},
                       {"state", c && c->meshCutted ? "dead" : "flying"},
                       {"health", c ? c->currentHealth : 0.f},
                       {"height", d->transform().position().y},
                       {"behaviour", creature ? sp::creatureStateName(creature->state()) : ""},
                       {"target", creature ? targetName(creature->currentTarget) : ""},
                       {"attacks", creature ? creature->attacksMade() : 0},
                       {"enabled", creature && creature->isActiveAndEnabled()}});
  }
  for (RandomAIRAI* r : e.findObjectsOfType<RandomAIRAI>())
    enemies.push_back({{"class", "RandomAIRAI"},
                       {"name", r->object().name()},
                       {"state", r->health > 0.f ? "alive" : "dead"},
                       {"health", r->health}});

  json hits = json::object();
  for (auto& [weapon, n] : WeaponHitCounts::all()) hits[weapon] = n;

  json spawner = nullptr;
  if (auto* s = e.findObjectOfType<DragonSpawnScript>(true))
    spawner = {{"count", s->spawnedCount()},
               {"spawnedTotal", s->spawnedTotal()},
               {"dragonDeaths", s->dragonDeaths()},
               {"maximum", s->maximumAIToSpawn},
               {"spawning", s->spawning()},
               {"alive", static_cast<int>(e.findObjectsOfType<DragonScript>().size())}};

  return json{
      {"weapons", weapons},
      {"projectiles", {{"live", live}, {"homing", homing}, {"byTemplate", byTemplate}}},
      {"enemies", enemies},
      {"shots",
       {{"minigun", minigunShots}, {"fireball", fireballShots}, {"enemyLine", enemyLineTests}}},
      {"hits", hits},
      {"dragonFireAnimations", dragonFires},
      {"dragonSpawner", spawner}};
}
