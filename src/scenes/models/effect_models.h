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

// A thin glowing streak along +z; the upgraded round is thicker and red-hot.
void decorateTracer(sp::SceneObject& root, bool upgraded);
// A glowing orange ball with a light and a trail of embers.
void decorateFireball(sp::SceneObject& root);
// The enemies' homing shell: a small red glowing slug.
void decorateEnemyShell(sp::SceneObject& root);

// Sparks where a bullet strikes (about half a second).
sp::TemplateRef hitSparksTemplate();
// A burst of fire and smoke (about 1.5 s), the heavy projectile's and an enemy's death.
sp::TemplateRef explosionTemplate(std::string name = "Explosion", float size = 1.f);
// A spray of blood where a soldier is hit.
sp::TemplateRef bloodTemplate();

}  // namespace scenes::models
