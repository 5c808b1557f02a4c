#pragma once
// Weapon launchers: a single launcher fires its projectile template when reloaded; a multi-weapon
// controller fires launcher i now. Projectiles fly straight and find hits one of two ways:
//  - by a ray over each step's travel (bullets, tagged "Bullet"): the damage message and
//    "hitByBullet" with the flight direction go to the hit object (the hit collider's body's
//    object, else the collider's object), then the projectile explodes or vanishes;
//  - as a trigger on a kinematic body (heavy projectiles): what it enters handles the hit
//    (components on the projectile hear the trigger notice), then it explodes.
// Either way the projectile's own `onHit` list hears what was hit, so components on a template
// can add effects of their own without a second ray.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/packages/damage.h"

namespace sp {

enum class ProjectileHit { Ray, Trigger };

struct ProjectileSettings {
  ProjectileHit hit = ProjectileHit::Ray;
  float speed = 120.f;   // m/s
  float lifeTime = 2.f;  // s
  float damage = 10.f;
  DamageMessage message;
  float radius = 0.25f;  // trigger projectiles: sphere radius
  bool explode = false;  // make `explosion` at the hit point
  TemplateRef explosion;
  float explosionLifeTime = 1.5f;
  std::string tag = "Bullet";
};

class Projectile : public Component {
  SP_COMPONENT(Projectile)
 public:
  ProjectileSettings settings;
  Vec3 velocity{0.f};
  // The shooter's root object: its colliders are never hit.
  Ref<SceneObject> shooter;
  bool hasHit() const { return hit_; }

  // Raised once per projectile when it hits: the hit object (after the damage message, and only
  // while that object still exists), the hit point and the flight direction.
  ActionList<SceneObject&, const Vec3&, const Vec3&> onHit;

  void launch(const Vec3& direction, SceneObject* shooterRoot);
  void onStart() override;
  void onPhysicsStep() override;
  void onTriggerBegin(Collider& other) override;

 private:
  void finish(const Vec3& at);
  bool isShooter(const SceneObject& obj) const;
  bool hit_ = false;
  bool launched_ = false;
};

// A projectile template: a small object with the projectile (and, for trigger hits, a kinematic
// body and a trigger sphere). `decorate` adds the looks.
TemplateRef makeProjectileTemplate(std::string name, ProjectileSettings settings,
                                   std::function<void(SceneObject&)> decorate = {});

class WeaponLauncher : public Component {
  SP_COMPONENT(WeaponLauncher)
 public:
  TemplateRef Missile;
  float reloadTime = 0.2f;
  // -1: endless.
  int ammo = -1;
  bool ShowCrosshair = false;
  // An AI-held launcher raises aiLauncherFired() when it fires.
  bool isAI = false;
  // Where projectiles leave (default: the launcher's own object), along its forward.
  Ref<Transform> muzzle{"muzzle"};
  // Spread cone half-angle in degrees.
  float spread = 0.f;

  // Fires once if reloaded (and with ammunition); returns whether it fired.
  bool Shoot();
  bool reloaded() const;
  int shotsFired() const { return shots_; }
  SceneObject* lastProjectile() const { return last_.get(); }

  static Event<bool>& aiLauncherFired();

 private:
  double lastShot_ = -1e9;
  int shots_ = 0;
  Ref<SceneObject> last_;
};

class MultiWeaponLauncher : public Component {
  SP_COMPONENT(MultiWeaponLauncher)
 public:
  std::vector<Ref<WeaponLauncher>> weapons;
  // Fires weapon i now (its own reload applies); an index out of range does nothing.
  bool launchWeapon(int index);
  // Collects the launchers below this object, in order, when none are listed.
  void onCreate() override;
};

}  // namespace sp
