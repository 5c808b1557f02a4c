#include "scenes/models/weapon_mounts.h"

#include "combat/weapons/custom_bullet_script.h"
#include "combat/weapons/custom_weapon_controller.h"
#include "combat/weapons/muzzle_flash.h"
#include "forms/forms_tuning.h"
#include "forms/health/player_projectile_damage.h"
#include "forms/robot/robot_throw.h"
#include "platform/anim/animator_controller.h"
#include "platform/packages/launcher.h"
#include "scenes/models/effect_models.h"
#include "scenes/models/model_parts.h"

namespace scenes::models {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

namespace {

// The minigun's and the fireball's numbers come from data/forms.json (forms/forms_tuning.h).
sp::TemplateRef minigunTemplate(bool upgraded) {
  const FormsTuning& f = formsTuning();
  sp::ProjectileSettings s;
  s.hit = sp::ProjectileHit::Ray;
  s.speed = f.minigunSpeed;
  s.lifeTime = 1.2f;
  s.damage = static_cast<float>(upgraded ? f.upgradedMinigunDamage : f.minigunDamage);
  s.message = {"TakeDamage", sp::DamageArg::Int};
  s.explode = true;
  s.explosion = hitSparksTemplate();
  s.explosionLifeTime = 0.5f;
  return sp::makeProjectileTemplate(upgraded ? "MinigunRoundUpgraded" : "MinigunRound", s,
                                    [upgraded](sp::SceneObject& root) {
                                      decorateTracer(root, upgraded);
                                      root.addComponent<MinigunBulletDamage>();
                                    });
}

sp::TemplateRef fireballTemplate() {
  sp::ProjectileSettings s;
  s.hit = sp::ProjectileHit::Trigger;
  s.speed = formsTuning().fireballSpeed;
  s.lifeTime = 3.f;
  s.radius = 0.5f;
  s.explode = true;
  s.explosion = explosionTemplate("FireballBlast", 1.f);
  s.explosionLifeTime = 1.5f;
  // Its own tag: scenery reacts to "Bullet", the heavy projectile acts only through its trigger.
  s.tag = "Fireball";
  return sp::makeProjectileTemplate("Fireball", s, [](sp::SceneObject& root) {
    decorateFireball(root);
    root.addComponent<ApplyDamageToEnemyOnTrigger>();
  });
}

sp::TemplateRef mechShellTemplate() {
  sp::ProjectileSettings s;
  s.hit = sp::ProjectileHit::Ray;
  s.speed = 50.f;
  s.lifeTime = 2.5f;
  s.damage = 20.f;
  s.message = {"ApplyDamage", sp::DamageArg::Int};
  s.explode = true;
  s.explosion = explosionTemplate("ShellBlast", 0.6f);
  s.tag = "EnemyShell";
  return sp::makeProjectileTemplate("MechShell", s, [](sp::SceneObject& root) {
    decorateEnemyShell(root);
    // This must come after decorateEnemyShell, since it needs a mesh renderer to exist. It
    // enlarges the look and leaves the transform's scale alone.
    root.getComponentInChildren<sp::MeshRenderer>()->meshScale *= 2.f;
  });
}

sp::WeaponLauncher& addBarrel(sp::SceneObject& parent, std::string name, const Vec3& at,
                              const sp::TemplateRef& shot, float reload, float length,
                              const sp::MaterialPtr& metal) {
  sp::SceneObject& o = parent.createChild(std::move(name));
  o.transform().setLocalPosition(at);
  auto& l = o.addComponent<sp::WeaponLauncher>();
  l.Missile = shot;
  l.reloadTime = reload;
  l.spread = 0.6f;
  // The gun's look: a barrel along +z, the muzzle at its tip.
  sp::SceneObject& b = addPart(o, "GunBarrel", PrimitiveMesh::Cylinder, Vec3(0.f, 0.f, 0.f),
                               Vec3(0.09f, length * 0.5f, 0.09f), metal);
  b.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  sp::SceneObject& muzzle = o.createChild("Muzzle");
  muzzle.transform().setLocalPosition(Vec3(0.f, 0.f, length * 0.5f + 0.1f));
  l.muzzle = &muzzle.transform();
  o.addComponent<MuzzleFlash>().flash = &buildMuzzleFlash(muzzle, Vec3(0.f), 0.09f, false);
  return l;
}

sp::MaterialPtr gunMetal() {
  return flatMaterial("GunMetal", Vec4(0.18f, 0.18f, 0.2f, 1.f));
}

// A stubby launcher tube with a glowing mouth.
sp::WeaponLauncher& addLauncher(sp::SceneObject& parent, const Vec3& at,
                                const sp::TemplateRef& shot) {
  sp::SceneObject& o = parent.createChild("FireballLauncher");
  o.transform().setLocalPosition(at);
  auto& l = o.addComponent<sp::WeaponLauncher>();
  l.Missile = shot;
  l.reloadTime = formsTuning().fireballReload;
  sp::SceneObject& tube =
      addPart(o, "Tube", PrimitiveMesh::Cylinder, Vec3(0.f), Vec3(0.26f, 0.35f, 0.26f),
              flatMaterial("LauncherTube", Vec4(0.25f, 0.27f, 0.3f, 1.f)));
  tube.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  addPart(o, "Mouth", PrimitiveMesh::Sphere, Vec3(0.f, 0.f, 0.33f), Vec3(0.2f, 0.2f, 0.06f),
          glowMaterial("LauncherMouth", Vec4(1.f, 0.5f, 0.1f, 1.f)));
  sp::SceneObject& muzzle = o.createChild("Muzzle");
  muzzle.transform().setLocalPosition(Vec3(0.f, 0.f, 0.6f));
  l.muzzle = &muzzle.transform();
  auto& flash = o.addComponent<MuzzleFlash>();
  flash.flash = &buildMuzzleFlash(muzzle, Vec3(0.f), 0.16f, false);
  flash.seconds = 0.12f;
  return l;
}

}  // namespace

void GunSwivel::onUpdate() {
  sp::Transform* base = transform().parent();
  if (!base) return;
  Vec3 from = transform().position();
  // The cone is measured from the parent's forward, not the gun's own. Otherwise it would turn
  // along with the gun and the limit would mean nothing.
  Vec3 ahead = base->forward();
  // coneDegrees is the angle off the axis, so 60 gives a cone 120 degrees wide. Targets within 1
  // unit are left out, which also avoids taking the angle of a zero vector.
  auto inCone = [&](const sp::Transform& t) {
    Vec3 to = t.position() - from;
    float d = sp::math::length(to);
    return d > 1.f && d < range && sp::math::angle(ahead, to) < coneDegrees;
  };
  double now = engine().time().time();
  // Searching by tag is limited to four times a second, but a target that leaves the cone is
  // replaced at once. If the search finds nobody, target_ stays null and the gun returns to
  // straight ahead.
  if (now >= nextLook_ || (target_ && !inCone(*target_))) {
    nextLook_ = now + 0.25;
    sp::Transform* before = target_.get();
    target_ = nullptr;
    float best = range;
    for (sp::SceneObject* e : engine().findAllWithTag("Enemy")) {
      float d = sp::math::distance(e->transform().position(), from);
      if (d < best && inCone(e->transform())) best = d, target_ = &e->transform();
    }
    // The old position belongs to another enemy. Keeping it would make the distance between the
    // two look like one frame's movement and throw the aim far off.
    if (target_.get() != before) lastSeen_ = Vec3(0.f);
  }
  Vec3 want = ahead;
  if (sp::Transform* t = target_.get()) {
    // Lead it by its last frame's movement over the rounds' flight time.
    Vec3 at = t->position();
    float dt = engine().time().deltaTime();
    // A zero lastSeen_ means there is no earlier sample, so the first frame on a target aims at
    // where it is now. The dt test avoids dividing by zero while time stands still.
    Vec3 velocity = dt > 0.f && lastSeen_ != Vec3(0.f) ? (at - lastSeen_) / dt : Vec3(0.f);
    lastSeen_ = at;
    // An enemy 80 away gives 80 / 160 = 0.5 s of flight; if it moves at 10 units per second, the
    // gun aims 5 units ahead of it.
    float flight = sp::math::distance(at, from) / roundSpeed;
    want = at + velocity * flight - from;
  } else {
    lastSeen_ = Vec3(0.f);
  }
  sp::Quat goal = sp::math::lookRotation(want, base->up());
  transform().setRotation(sp::math::rotateTowards(transform().rotation(), goal,
                                                  turnSpeed * engine().time().deltaTime()));
}

const CombatTemplates& combatTemplates() {
  static const CombatTemplates t = [] {
    CombatTemplates c;
    c.minigunDefault = minigunTemplate(false);
    c.minigunUpgraded = minigunTemplate(true);
    c.fireball = fireballTemplate();
    c.enemyShell = sp::makeTemplate("EnemyShot", [](sp::SceneObject& root) {
      decorateEnemyShell(root);
      root.addComponent<CustomBulletScript>().speed = 70.f;
    });
    c.mechShell = mechShellTemplate();
    return c;
  }();
  return t;
}

CustomWeaponController& addCarWeapons(sp::SceneObject& car, const CombatTemplates& t) {
  sp::SceneObject& mount = car.createChild("CarWeapons");
  auto& w = mount.addComponent<CustomWeaponController>();
  w.isCarWeapon = true;
  auto metal = gunMetal();
  for (int side : {-1, 1})
    w.bullets.emplace_back(&addBarrel(mount, side < 0 ? "LeftBarrel" : "RightBarrel",
                                      Vec3(0.62f * side, 0.05f, 2.1f), t.minigunDefault,
                                      formsTuning().minigunReload, 0.8f, metal));
  sp::WeaponLauncher& launcher = addLauncher(mount, Vec3(0.f, 0.95f, 0.3f), t.fireball);
  w.fireball = &launcher;
  launcher.object().setActive(false);  // a weapon pickup unlocks it
  return w;
}

void addThrowStates(sp::AnimatorController& c) {
  // Finding the throw state means the additions were made earlier, so a repeated call changes
  // nothing.
  for (const auto& s : c.states)
    if (s.name == CustomWeaponController::kThrowState) return;
  using T = sp::AnimatorParameterType;
  auto hasParam = [&c](const char* n) {
    for (const auto& p : c.parameters)
      if (p.name == n) return true;
    return false;
  };
  if (!hasParam("Hit")) c.addParameter("Hit", T::Trigger);
  if (!hasParam("Jump")) c.addParameter("Jump", T::Trigger);
  // Read before any state is added, so the fallback is one of the controller's own states. Without
  // a default state it needs at least one state to exist.
  std::string back = c.defaultState.empty() ? c.states.front().name : c.defaultState;
  c.addState(CustomWeaponController::kThrowState,
             sp::AnimationClip{"ThrowFireball",
                               0.9f,
                               false,
                               {sp::AnimationEvent::call(0.4f, "ShootDuringAnimation"),
                                sp::AnimationEvent::call(0.85f, "DisableFireBallShooting")}});
  c.addTransitionAtEnd(CustomWeaponController::kThrowState, back, 0.1f);
  for (const char* state : {"HitReaction", "JumpStart"}) {
    c.addState(state, sp::AnimationClip{state, 0.35f, false, {}});
    c.addTransitionAtEnd(state, back, 0.1f);
  }
  // A hit or a jump interrupts anything but the throw itself: a throw, once begun, is finished.
  sp::AnimatorTransition hit;
  hit.to = "HitReaction";
  hit.conditions = {sp::AnimatorCondition::isTrue("Hit")};
  sp::AnimatorTransition jump;
  jump.to = "JumpStart";
  jump.conditions = {sp::AnimatorCondition::isTrue("Jump")};
  std::vector<std::string> from;
  // The names are gathered after HitReaction and JumpStart were added, so a hit can interrupt a
  // jump and the reverse. An any-state transition would not do, as it would cut off the throw as
  // well. Copying the names first keeps the loop over c.states apart from the calls that change
  // the controller.
  for (const auto& st : c.states)
    if (st.name != CustomWeaponController::kThrowState) from.push_back(st.name);
  for (const std::string& name : from) {
    c.addTransition(name, hit);
    c.addTransition(name, jump);
  }
}

CustomWeaponController& addRobotWeapons(sp::SceneObject& robot, const RobotModel& model,
                                        const CombatTemplates& t) {
  sp::SceneObject& owner = model.animator ? model.animator->object() : robot;
  auto& w = owner.addComponent<CustomWeaponController>();
  w.isCarWeapon = false;
  auto metal = gunMetal();
  // Built on the robot; the equip points take them at start.
  for (int side : {-1, 1})
    w.bullets.emplace_back(&addBarrel(robot, side < 0 ? "LeftShoulderGun" : "RightShoulderGun",
                                      Vec3(0.f), t.minigunDefault, formsTuning().minigunReload,
                                      0.6f, metal));
  w.fireball = &addLauncher(robot, Vec3(0.f), t.fireball);

  sp::SceneObject* body = model.root ? model.root : &robot;
  sp::SceneObject& left = body->createChild("LeftShoulderEquipPoint");
  left.transform().setLocalPosition(Vec3(-0.5f, 1.92f, 0.05f));
  sp::SceneObject& right = body->createChild("RightShoulderEquipPoint");
  right.transform().setLocalPosition(Vec3(0.5f, 1.92f, 0.05f));
  sp::SceneObject& hand = model.rightHand ? model.rightHand->object() : *body;
  sp::SceneObject& launcherPoint = hand.createChild("LauncherEquipPoint");
  launcherPoint.transform().setLocalPosition(Vec3(0.f, -0.05f, 0.15f));
  auto& points = robot.addComponent<PlayerWeaponEquipPoints>();
  points.leftShoulderEquipPoint = &left.transform();
  points.rightShoulderEquipPoint = &right.transform();
  points.launcherEquipPoint = &launcherPoint.transform();
  return w;
}

CustomWeaponController& addFlyingWeapons(sp::SceneObject& jet, const CombatTemplates& t) {
  sp::SceneObject& mount = jet.createChild("FlyingCarWeapons");
  auto& w = mount.addComponent<CustomWeaponController>();
  w.isCarWeapon = true;
  auto metal = gunMetal();
  for (int side : {-1, 1}) {
    sp::WeaponLauncher& gun =
        addBarrel(mount, side < 0 ? "LeftWingGun" : "RightWingGun", Vec3(1.3f * side, -0.2f, 1.2f),
                  t.minigunDefault, formsTuning().minigunReload, 1.f, metal);
    gun.object().addComponent<GunSwivel>();
    w.bullets.emplace_back(&gun);
  }
  w.fireball = &addLauncher(mount, Vec3(0.f, -0.5f, 1.8f), t.fireball);
  return w;
}

}  // namespace scenes::models
