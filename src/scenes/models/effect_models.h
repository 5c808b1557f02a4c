#pragma once
// The weapons' looks: tracers, the glowing fireball, hit sparks, explosions, blood and the
// enemies' glowing shells, as primitives and particle effects. Each `decorate…` adds the look
// to an object (a projectile template's root); each `…Template` is a short-lived effect.
#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

namespace scenes::models {

// Shrinks its object to nothing over `duration` seconds (a fireball's glow dying out).
class ShrinkAway : public sp::Component {
  SP_COMPONENT(ShrinkAway)
 public:
  float duration = 0.6f;
  void onUpdate() override;

 private:
  float age_ = 0.f;
};

// Keeps a mover's blob on the ground below it, flat, shrinking with height; gone above
// `fadeHeight` metres.
class BlobShadow : public sp::Component {
  SP_COMPONENT(BlobShadow)
 public:
  sp::Ref<sp::Transform> blob{"blob"};
  float groundHeight = 0.f;
  float fadeHeight = 25.f;
  void onUpdate() override;
};

// A thin glowing streak along +z; the upgraded round is thicker and red-hot.
void decorateTracer(sp::SceneObject& root, bool upgraded);
// A glowing orange ball with a light and a trail of embers.
void decorateFireball(sp::SceneObject& root);
// The enemies' homing shell: a small red glowing slug.
void decorateEnemyShell(sp::SceneObject& root);

// A muzzle flash at `at` along the parent's +z, hidden: a hot core, a spike out of the barrel
// and two crossed petals, all glowing; `size` is the core's radius. With `light`, a short-lived
// point light too (enemies' guns; the player's fire too often for one).
sp::SceneObject& buildMuzzleFlash(sp::SceneObject& parent, const sp::Vec3& at, float size,
                                  bool light);

// A health bar `height` metres over an enemy (on its root, with EnemyHealthBar): a dark back
// and a red fill, hidden until the enemy is hurt.
void addEnemyHealthBar(sp::SceneObject& enemy, float height, float width = 1.2f);

// A dark blob on the ground under a moving thing (BlobShadow), `radius` metres across at rest.
void addBlobShadow(sp::SceneObject& mover, float radius);

// Sparks where a bullet strikes (about half a second).
sp::TemplateRef hitSparksTemplate();
// A burst of fire and smoke (about 1.5 s), the heavy projectile's and an enemy's death.
sp::TemplateRef explosionTemplate(std::string name = "Explosion", float size = 1.f);
// A spray of blood where a soldier is hit.
sp::TemplateRef bloodTemplate();

}  // namespace scenes::models
