/*
 * Fires projectiles and carries them on until they hit something or run out of time. Shoot() makes
 * a shot from the template and calls launch() on it, which has to come before onStart(), because a
 * projectile not launched by then flies along its own forward. After that, the physics step casts
 * a ray or simply moves the shot, and trigger projectiles get their hit from onTriggerBegin().
 * Both kinds of hit end in finish(), whose hit_ flag stops a second one.
 */
#include "platform/packages/launcher.h"

#include <cmath>

#include "platform/physics/physics.h"

namespace sp {

namespace {
struct LauncherGlobals {
  Event<bool> aiFired;
};
PerEngine<LauncherGlobals> gLaunchers;
}  // namespace

// ---- projectile ----

void Projectile::launch(const Vec3& direction, SceneObject* shooterRoot) {
  velocity = math::normalize(direction) * settings.speed;
  shooter = shooterRoot;
  launched_ = true;
}

void Projectile::onStart() {
  if (!launched_) velocity = transform().forward() * settings.speed;
  engine().destroy(object(), settings.lifeTime);
}

bool Projectile::isShooter(const SceneObject& obj) const {
  SceneObject* s = shooter.get();
  if (!s) return false;
  // Climbs the parents, so with the shooter's root stored, a collider at any depth below it counts
  // as the shooter.
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (o == s) return true;
  return false;
}

void Projectile::onPhysicsStep() {
  if (hit_) return;
  float dt = engine().time().fixedDeltaTime();
  Vec3 from = transform().position();
  Vec3 travel = velocity * dt;
  float len = math::length(travel);
  // The ray is as long as this step's travel, so a fast shot cannot skip over a thin wall: 120 m/s
  // with a 0.02 s step covers 2.4 m.
  if (settings.hit == ProjectileHit::Ray && len > 1e-6f) {
    Vec3 dir = travel / len;
    for (const RaycastHit& h : PhysicsWorld::of(engine()).raycastAll(from, dir, len)) {
      if (!h.object || isShooter(*h.colliderObject) || isShooter(*h.object)) continue;
      SceneObject& target = *h.object;
      // The receivers may destroy the target, so the reference is tested again before each later
      // use of it.
      Ref<SceneObject> keep(&target);
      settings.message.send(target, settings.damage);
      if (keep) sendNamed(target, "hitByBullet", dir);
      Vec3 point = h.point;
      finish(point);
      if (keep) onHit.invoke(target, point, dir);
      return;
    }
  }
  transform().setPosition(from + travel);
  if (len > 1e-6f) transform().setRotation(math::lookRotation(travel));
}

void Projectile::onTriggerBegin(Collider& other) {
  if (hit_ || settings.hit != ProjectileHit::Trigger) return;
  if (other.isTrigger() || isShooter(other.object()) || isShooter(other.hitObject())) return;
  Ref<SceneObject> keep(&other.hitObject());
  Vec3 at = transform().position();
  // Read before finish(), which zeroes the velocity.
  Vec3 dir = math::length(velocity) > 1e-6f ? math::normalize(velocity) : transform().forward();
  finish(at);
  if (keep) onHit.invoke(*keep, at, dir);
}

void Projectile::finish(const Vec3& at) {
  hit_ = true;
  velocity = Vec3(0.f);
  if (settings.explode && settings.explosion) {
    SceneObject& fx = engine().instantiate(settings.explosion, at, math::identity());
    engine().destroy(fx, settings.explosionLifeTime);
  }
  engine().destroy(object());
}

TemplateRef makeProjectileTemplate(std::string name, ProjectileSettings settings,
                                   std::function<void(SceneObject&)> decorate) {
  return makeTemplate(std::move(name), [settings, decorate](SceneObject& root) {
    root.setTag(settings.tag);
    if (settings.hit == ProjectileHit::Trigger) {
      root.addComponent<SphereCollider>(settings.radius, Vec3(0.f), true);
      addRigidbody(root, 1.f, BodyType::Kinematic);
    }
    root.addComponent<Projectile>().settings = settings;
    if (decorate) decorate(root);
  });
}

// ---- launchers ----

Event<bool>& WeaponLauncher::aiLauncherFired() {
  return gLaunchers->aiFired;
}

bool WeaponLauncher::reloaded() const {
  // The small tolerance lets a time that rounding left just short of reloadTime count. The initial
  // lastShot_ of -1e9 makes the first shot ready at once.
  return engine().time().time() - lastShot_ + 1e-6 >= reloadTime;
}

bool WeaponLauncher::Shoot() {
  if (!reloaded() || ammo == 0) return false;
  if (!Missile) {
    log::warn(toString(), ": no projectile template to fire");
    // Counting the failed attempt as a shot limits the warning to one per reloadTime.
    lastShot_ = engine().time().time();
    return false;
  }
  Transform& from = muzzle ? *muzzle : transform();
  Vec3 dir = from.forward();
  if (spread > 0.f) {
    Random& r = engine().random();
    Quat jitter = math::fromEuler(r.range(-spread, spread), r.range(-spread, spread), 0.f);
    // The jitter is applied in the muzzle's own space and then rotated with it, so the spread
    // follows the aim.
    dir = from.rotation() * (jitter * math::kForward);
  }
  SceneObject& shot = engine().instantiate(Missile, from.position(), math::lookRotation(dir));
  if (auto* p = shot.getComponent<Projectile>()) p->launch(dir, &object().root());
  last_ = &shot;
  lastShot_ = engine().time().time();
  ++shots_;
  // An endless -1 is left as it is, and a count stops at 0, which the test at the top refuses.
  if (ammo > 0) --ammo;
  if (isAI) aiLauncherFired().raise(true);
  return true;
}

void MultiWeaponLauncher::onCreate() {
  if (!weapons.empty()) return;
  for (WeaponLauncher* w : object().getComponentsInChildren<WeaponLauncher>(true))
    weapons.emplace_back(w);
}

bool MultiWeaponLauncher::launchWeapon(int index) {
  if (index < 0 || index >= static_cast<int>(weapons.size())) return false;
  WeaponLauncher* w = weapons[static_cast<std::size_t>(index)].get();
  return w && w->Shoot();
}

}  // namespace sp
