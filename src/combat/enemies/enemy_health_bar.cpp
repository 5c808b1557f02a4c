#include "combat/enemies/enemy_health_bar.h"

#include "combat/enemies/cut_mesh_on_death.h"
#include "platform/gfx/camera.h"
#include "platform/packages/creature_ai.h"

void EnemyHealthBar::onStart() {
  health_ = object().getComponent<CutMeshOnDeath>();
  if (sp::SceneObject* b = bar.get()) b->setActive(false);
}

float EnemyHealthBar::fraction() const {
  const CutMeshOnDeath* c = health_.get();
  if (!c) return 1.f;
  if (c->meshCutted) return 0.f;
  // A mech's creature holds the health that counts.
  if (c->isMech)
    if (auto* creature = object().getComponent<sp::CreatureAI>();
        creature && creature->startHealth > 0)
      return sp::math::clamp01(static_cast<float>(creature->currentHealth) /
                               static_cast<float>(creature->startHealth));
  float start = c->startingHealthValue();
  return start > 0.f ? sp::math::clamp01(c->currentHealth / start) : 1.f;
}

void EnemyHealthBar::onUpdate() {
  sp::SceneObject* b = bar.get();
  if (!b) return;
  const float f = fraction();
  const bool show = f > 0.f && f < 0.999f;
  if (b->activeSelf() != show) b->setActive(show);
  if (!show) return;
  if (sp::Transform* p = fillPivot.get()) p->setLocalScale(sp::Vec3(width * f, 1.f, 1.f));
  if (sp::Camera* cam = sp::Camera::main(engine())) {
    sp::Vec3 to = cam->transform().position() - b->transform().position();
    to.y = 0.f;
    if (sp::math::dot(to, to) > 1e-4f) b->transform().setForward(to);
  }
}
