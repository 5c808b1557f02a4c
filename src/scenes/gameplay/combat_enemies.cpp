#include "scenes/gameplay/combat_enemies.h"

#include "city/traffic/simple_way_point_movement.h"
#include "combat/dragons/dragons.h"
#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "combat/enemies/humanoid_ai.h"
#include "combat/enemies/mech_enemy_ai.h"
#include "platform/anim/clip_player.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/launcher.h"
#include "platform/physics/physics.h"
#include "scenes/models/effect_models.h"
#include "scenes/models/enemy_models.h"
#include "scenes/models/model_parts.h"
#include "scenes/models/weapon_mounts.h"

namespace scenes::gameplay {

using sp::Vec3;
using sp::Vec4;

namespace {

constexpr int kMechPoints = 500;

// Health and death shared by every kind: its own health counts, the cut body stays behind.
// A bar `barHeight` metres over it shows its health once hurt; a mover gets a blob shadow of
// `blobRadius` (0: none, for what stands still).
CutMeshOnDeath& addDeath(sp::SceneObject& o, float health, EnemyType type, RRAI_Type ai,
                         sp::SceneObject* intact, sp::SceneObject* cut, float barHeight,
                         float blobRadius) {
  models::addEnemyHealthBar(o, barHeight);
  if (blobRadius > 0.f) models::addBlobShadow(o, blobRadius);
  auto& c = o.addComponent<CutMeshOnDeath>();
  c.enemyType = type;
  c.isDragon = true;
  c.rrAIType = ai;
  c.currentHealth = health;
  c.objectToDisable = intact;
  c.objectToCut = cut;
  return c;
}

// Used by the legacy soldier and the mech, whose steps come from models::WalkerLegs; the clips are
// given no content of their own in the last member. The default clip must be one of the names
// added here.
sp::ClipPlayer& addClips(sp::SceneObject& o) {
  auto& clips = o.addComponent<sp::ClipPlayer>();
  for (const char* n : {"idle", "walk", "run", "shootCanon", "shootRocket"})
    clips.addClip(sp::AnimationClip{n, 1.f, true, {}});
  clips.addClip(sp::AnimationClip{"death", 2.f, false, {}});
  clips.defaultClip = "idle";
  return clips;
}

// Points a launcher at whatever its creature is after (dragons breathe at the player).
class AimAtCreatureTarget : public sp::Component {
  SP_COMPONENT(AimAtCreatureTarget)
 public:
  sp::Ref<sp::CreatureAI> creature{"creature"};
  sp::Ref<sp::Transform> aim{"aim"};
  // Turns the aim transform towards the creature's target on every update. When the creature has
  // no target, one is looked up by its tag and stored in the creature itself, so the creature's
  // own behaviour sees it too.
  void onUpdate() override {
    sp::CreatureAI* c = creature.get();
    if (!c || !aim) return;
    if (!c->currentTarget) {
      // The search by tag runs at most once a second: after a failed try at 10.0 the next comes at
      // 11.0. A target found is aimed at in the same update.
      if (engine().time().time() < nextLookup_) return;
      nextLookup_ = engine().time().time() + 1.0;
      if (sp::SceneObject* p = engine().findWithTag(c->targetTag))
        c->currentTarget = &p->transform();
      if (!c->currentTarget) return;
    }
    Vec3 to = c->currentTarget->position() - aim->position();
    // A direction of almost no length has no rotation, so the old one is kept.
    if (sp::math::length(to) > 1e-3f) aim->setRotation(sp::math::lookRotation(to));
  }

 private:
  // Zero lets the first search run at once.
  double nextLookup_ = 0.0;
};

// Makes the exploding shot for the gun and the dragons. At speed 90 for 2 seconds it covers about
// 180, more than the attack ranges of 110 and 60 set below, so it does not expire before reaching
// a target in range.
sp::TemplateRef flakTemplate(const char* name, float damage, const Vec4& color) {
  sp::ProjectileSettings s;
  s.speed = 90.f;
  s.lifeTime = 2.f;
  s.damage = damage;
  s.message = {"ApplyDamage", sp::DamageArg::Int};
  s.explode = true;
  s.explosion = models::explosionTemplate(std::string(name) + "Burst", 0.4f);
  s.explosionLifeTime = 0.8f;
  s.tag = "EnemyShell";
  // The colour is captured by value, so the builder does not depend on the caller's argument still
  // being there.
  return sp::makeProjectileTemplate(name, s, [color](sp::SceneObject& root) {
    models::addPart(root, "Bolt", sp::PrimitiveMesh::Sphere, Vec3(0.f), Vec3(0.35f, 0.35f, 0.8f),
                    models::glowMaterial("Bolt", color));
  });
}

sp::WeaponLauncher& addAiLauncher(sp::SceneObject& at, const sp::TemplateRef& shot, float reload) {
  auto& l = at.addComponent<sp::WeaponLauncher>();
  l.Missile = shot;
  l.reloadTime = reload;
  l.isAI = true;
  l.spread = 1.5f;
  return l;
}

}  // namespace

sp::SceneObject& addSoldier(sp::SceneObject& parent, const Vec3& at, float yaw, bool legacy,
                            const CombatTuning& t) {
  sp::SceneObject& s = parent.createChild(legacy ? "LegacySoldier" : "Soldier");
  s.setTag("Enemy");
  s.transform().setPosition(at);
  s.transform().setEulerAngles(Vec3(0.f, yaw, 0.f));
  s.addComponent<sp::CapsuleCollider>(0.35f, 1.8f, Vec3(0.f, 0.9f, 0.f));
  auto& agent = s.addComponent<sp::NavAgent>();
  agent.radius = 0.4f;
  agent.speed = 3.f;
  agent.stoppingDistance = 4.f;
  models::SoldierModel m = models::buildSoldierModel(s, legacy);
  auto& legs = m.root->addComponent<models::WalkerLegs>();
  legs.agent = &agent;
  legs.legs = {m.legs[0], m.legs[1]};
  legs.body = &m.body->transform();
  legs.strideLength = 1.4f;

  Enemy* e = nullptr;
  if (legacy) {
    addClips(s);
    e = &s.addComponent<LegacyEnemyAi>();
  } else {
    auto& animator = s.addComponent<sp::Animator>(models::soldierAnimatorController());
    auto& ai = s.addComponent<HumanoidAi>();
    ai.useIK = ai.useLeftIk = ai.userightIk = true;
    ai.leftHandIk = m.leftHandGrip;
    ai.rightHandIk = m.rightHandGrip;
    ai.ifFollowOnHit = true;
    ai.bloodParticle = models::bloodTemplate();
    ai.bloodParticlePosition = m.bloodPoint;
    auto& hands = s.addComponent<models::HandReach>();
    hands.animator = &animator;
    hands.leftHand = m.leftHand;
    hands.rightHand = m.rightHand;
    e = &ai;
  }
  e->totalHealth = t.soldierHealth;
  e->damage = t.soldierDamage;
  e->fireRate = t.soldierFireRate;
  e->detectDistance = t.soldierDetectDistance;
  e->attackDistance = t.soldierAttackDistance;
  e->tagToDetect = "Player";
  e->head = m.head;
  e->bulletSpwnPoint = {m.muzzle};
  e->muzzleFlash = {&m.muzzleFlash->transform()};
  e->bullet = models::combatTemplates().enemyShell;
  auto& death = addDeath(s, static_cast<float>(t.soldierHealth), EnemyType::ROBOT,
                         RRAI_Type::HUMANOID, m.body, m.cut, 2.3f, 0.55f);
  death.ownerDecides = legacy;
  return s;
}

MechEnemyAi& addMechWalker(sp::SceneObject& parent, const Vec3& at, float yaw,
                           const CombatTuning& t) {
  sp::SceneObject& o = parent.createChild("MechWalker");
  o.setTag("Enemy");
  o.transform().setPosition(at);
  o.transform().setEulerAngles(Vec3(0.f, yaw, 0.f));
  o.addComponent<sp::BoxCollider>(Vec3(2.4f, 4.4f, 1.8f), Vec3(0.f, 2.3f, 0.f));
  auto& agent = o.addComponent<sp::NavAgent>();
  agent.radius = 1.2f;
  agent.height = 4.5f;
  agent.speed = 2.5f;
  models::MechModel m = models::buildMechModel(o);
  auto& legs = m.root->addComponent<models::WalkerLegs>();
  legs.agent = &agent;
  legs.legs = {m.legs[0], m.legs[1]};
  legs.body = &m.body->transform();
  legs.strideLength = 3.f;
  legs.fullSpeed = 2.5f;
  legs.maxAngle = 25.f;
  legs.bobHeight = 0.15f;
  auto& mech = o.addComponent<MechEnemyAi>();
  mech.anim = &addClips(o);
  mech.modelType = MechEnemyAi::ModelType::mech;
  mech.aiType = MechEnemyAi::AiType::FollowPlayer;
  mech.player = MechEnemyAi::CurrentPlayer::robot;
  mech.shootType = MechEnemyAi::ShootType::canon;
  mech.attackDistance = 20.f;
  mech.detectDiastance = 50.f;
  mech.health = {t.mechHealth, t.mechHealth};
  mech.bullet = models::combatTemplates().mechShell;
  mech.muzzleFlash = m.muzzleFlash;
  for (sp::Transform* p : m.spawnPoints) mech.spawnPoints.emplace_back(p);
  // A mech pays a mech's points, whatever drives it.
  addDeath(o, static_cast<float>(t.mechHealth), EnemyType::ROBOT, RRAI_Type::HUMANOID, m.body,
           m.cut, 4.8f, 1.8f)
      .points = kMechPoints;
  return mech;
}

MechEnemyAi& addTurret(sp::SceneObject& parent, const Vec3& at, const CombatTuning& t) {
  sp::SceneObject& site = parent.createChild("AntiAircraftSite");
  site.transform().setPosition(at);
  sp::SceneObject& gun = site.createChild("AntiAircraftGun");
  gun.setTag("Enemy");
  models::TurretModel m = models::buildTurretModel(site, gun);
  gun.transform().setLocalPosition(Vec3(0.f, 2.f, 0.f));
  m.head->transform().setLocalPosition(Vec3(0.f));
  m.base->addComponent<sp::BoxCollider>(Vec3(3.f, 1.3f, 3.f), Vec3(0.f, 0.65f, 0.f));
  gun.addComponent<sp::BoxCollider>(Vec3(1.6f, 1.2f, 1.6f));
  sp::addRigidbody(gun, 100.f, sp::BodyType::Kinematic);
  auto& mech = gun.addComponent<MechEnemyAi>();
  mech.modelType = MechEnemyAi::ModelType::antiAircraft;
  mech.aiType = MechEnemyAi::AiType::Stationary;
  mech.player = MechEnemyAi::CurrentPlayer::jet;
  mech.attackDistance = 100.f;
  mech.detectDiastance = 120.f;
  mech.mechTypeProp.distanceToDetect = 120.f;
  mech.health = {t.turretHealth, t.turretHealth};
  mech.muzzleFlash = m.muzzleFlash;
  // The flak: a creature without a mover fires the launcher at the barrels' tips.
  sp::SceneObject& muzzle = m.head->createChild("FlakMuzzle");
  muzzle.transform().setLocalPosition(Vec3(0.f, 0.1f, 2.9f));
  auto& creature = gun.addComponent<sp::CreatureAI>();
  creature.currentHealth = creature.startHealth = t.turretHealth;
  creature.detectRange = 120.f;
  creature.attackRange = 110.f;
  creature.loseTargetRange = 150.f;
  creature.waitBetweenAttacks = 1.2f;
  creature.wanderType = sp::WanderType::Stationary;
  creature.rangedWeapon =
      &addAiLauncher(muzzle, flakTemplate("Flak", 8.f, Vec4(1.f, 0.7f, 0.2f, 1.f)), 1.f);
  addDeath(gun, static_cast<float>(t.turretHealth), EnemyType::ROBOT, RRAI_Type::HUMANOID, m.body,
           m.cut, 1.6f, 0.f);
  return mech;
}

sp::SceneObject& addPatrol(sp::Scene& scene, const std::vector<Vec3>& loop, const CombatTuning&) {
  sp::SceneObject& route = scene.createObject("PatrolRoute");
  sp::SceneObject& car = scene.createObject("PatrolCar");
  car.setTag("Enemy");
  if (!loop.empty()) car.transform().setPosition(loop.front());
  auto& mover = car.addComponent<SimpleWayPointMovement>();
  mover.speed = 7.f;
  mover.rotateSpeed = 4.f;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    sp::SceneObject& p = route.createChild("WayPoint" + std::to_string(i));
    p.transform().setPosition(loop[i]);
    mover.carWayPoints.emplace_back(&p.transform());
  }
  auto armour = models::flatMaterial("PatrolArmour", Vec4(0.32f, 0.35f, 0.26f, 1.f));
  auto dark = models::flatMaterial("PatrolTyres", Vec4(0.08f, 0.08f, 0.08f, 1.f));
  sp::SceneObject& body = car.createChild("Body");
  models::addPart(body, "Hull", sp::PrimitiveMesh::Box, Vec3(0.f, 1.1f, 0.f),
                  Vec3(2.4f, 1.2f, 4.6f), armour);
  models::addPart(body, "Cab", sp::PrimitiveMesh::Box, Vec3(0.f, 2.f, 0.5f), Vec3(2.f, 0.7f, 2.f),
                  armour);
  models::addPart(body, "Slit", sp::PrimitiveMesh::Box, Vec3(0.f, 2.05f, 1.52f),
                  Vec3(1.6f, 0.15f, 0.05f),
                  models::glowMaterial("PatrolSlit", Vec4(1.f, 0.3f, 0.1f, 1.f)));
  sp::SceneObject& gun = models::addPart(body, "RoofGun", sp::PrimitiveMesh::Cylinder,
                                         Vec3(0.f, 2.55f, 0.6f), Vec3(0.15f, 0.7f, 0.15f), dark);
  gun.transform().setLocalEulerAngles(Vec3(80.f, 0.f, 0.f));
  for (int i = 0; i < 4; ++i) {
    Vec3 at(i % 2 ? 1.25f : -1.25f, 0.5f, i < 2 ? 1.5f : -1.5f);
    sp::SceneObject& tyre =
        models::addPart(body, "Tyre", sp::PrimitiveMesh::Cylinder, at, Vec3(1.f, 0.2f, 1.f), dark);
    tyre.transform().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
    mover.tyres.emplace_back(&tyre.transform());
  }
  car.addComponent<sp::BoxCollider>(Vec3(2.4f, 2.4f, 4.6f), Vec3(0.f, 1.2f, 0.f));
  sp::addRigidbody(car, 2000.f, sp::BodyType::Kinematic);
  sp::SceneObject& wreck = car.createChild("CutBody");
  models::addPart(wreck, "Burnt", sp::PrimitiveMesh::Box, Vec3(0.f, 0.6f, 0.f),
                  Vec3(2.4f, 1.f, 4.4f),
                  models::flatMaterial("PatrolWreck", Vec4(0.12f, 0.1f, 0.09f, 1.f)));
  models::addPart(wreck, "Fire", sp::PrimitiveMesh::Sphere, Vec3(0.f, 1.3f, 0.3f), Vec3(1.2f),
                  models::glowMaterial("PatrolFire", Vec4(1.f, 0.4f, 0.05f, 1.f)));
  wreck.setActive(false);
  auto& death =
      addDeath(car, 150.f, EnemyType::ROBOT, RRAI_Type::HUMANOID, &body, &wreck, 2.4f, 1.7f);
  (void)death;
  return car;
}

std::vector<sp::TemplateRef> dragonTemplates(const CombatTuning& t) {
  std::vector<sp::TemplateRef> out;
  const Vec4 colors[] = {{0.7f, 0.12f, 0.1f, 1.f}, {0.15f, 0.45f, 0.2f, 1.f}};
  const char* names[] = {"RedDragon", "GreenDragon"};
  for (int i = 0; i < 2; ++i) {
    Vec4 color = colors[i];
    float health = t.dragonHealth;
    out.push_back(sp::makeTemplate(names[i], [color, health](sp::SceneObject& d) {
      d.setTag("Enemy");
      models::DragonModel m = models::buildDragonModel(d, color);
      auto& animator = m.root->addComponent<sp::Animator>(models::dragonAnimatorController());
      (void)animator;
      auto& wings = m.root->addComponent<models::WingBeat>();
      wings.leftWing = m.leftWing;
      wings.rightWing = m.rightWing;
      d.addComponent<sp::SphereCollider>(2.2f * models::kDragonModelScale * 0.85f);
      sp::addRigidbody(d, 500.f, sp::BodyType::Kinematic);
      auto& creature = d.addComponent<sp::CreatureAI>();
      creature.flying = true;
      creature.flyHeight = 8.f;
      creature.orbitRadius = 25.f;
      creature.detectRange = 150.f;
      creature.attackRange = 60.f;
      creature.loseTargetRange = 200.f;
      creature.runSpeed = 14.f;
      creature.walkSpeed = 8.f;
      creature.waitBetweenAttacks = 2.5f;
      creature.currentHealth = creature.startHealth = static_cast<int>(health);
      sp::SceneObject& mouth = m.mouth->object();
      creature.rangedWeapon = &addAiLauncher(
          mouth, flakTemplate("DragonFire", 10.f, Vec4(1.f, 0.45f, 0.05f, 1.f)), 2.f);
      auto& aim = d.addComponent<AimAtCreatureTarget>();
      aim.creature = &creature;
      aim.aim = m.mouth;
      addDeath(d, health, EnemyType::DRAGON, RRAI_Type::CREATURE, m.body, m.cut, 3.5f, 2.2f);
      d.addComponent<DespawnAIIfOutOfRange>().enemyType = EnemyType::DRAGON;
      d.addComponent<DragonScript>();
    }));
  }
  return out;
}

}  // namespace scenes::gameplay
