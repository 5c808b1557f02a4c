/*
 * Gives projectiles their look and builds the short-lived effects of hits, explosions and blood.
 * The decorating functions add parts to an object the caller already owns and leave its lifetime
 * alone. The template functions build a whole effect and schedule its root for destruction, so
 * whoever spawns one need not clean it up. Particle emitters in both groups go through burst.
 */
#include "scenes/models/effect_models.h"

#include "scenes/models/model_parts.h"

namespace scenes::models {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

namespace {

// Adds a one-shot emitter that releases roughly rate x duration particles, for example 120 x 0.1 =
// 12 sparks. The returned reference lets a caller adjust it further.
sp::ParticleSystem& burst(sp::SceneObject& o, const Vec4& color, float size, float speed,
                          float lifetime, float rate, float duration) {
  auto& ps = o.addComponent<sp::ParticleSystem>();
  ps.looping = false;
  ps.duration = duration;
  ps.startColor = color;
  ps.startSize = size;
  ps.startSpeed = speed;
  ps.startLifetime = lifetime;
  ps.emissionRate = rate;
  return ps;
}

}  // namespace

void ShrinkAway::onUpdate() {
  age_ += engine().time().deltaTime();
  // The floor of 0.01 avoids dividing by zero, and the clamp holds the scale at zero once the time
  // is up.
  float k = 1.f - sp::math::clamp01(age_ / std::max(0.01f, duration));
  // Squaring makes the shrink quick at first and gentle at the end: halfway through, the scale is
  // already 0.25.
  transform().setLocalScale(Vec3(k * k));
}

void decorateTracer(sp::SceneObject& root, bool upgraded) {
  Vec4 color = upgraded ? Vec4(1.f, 0.3f, 0.15f, 1.f) : Vec4(1.f, 0.9f, 0.45f, 1.f);
  float w = upgraded ? 0.18f : 0.11f;
  // The streak runs from z = -2.5 to 0.1, so it trails behind the projectile's origin.
  addPart(root, "Streak", PrimitiveMesh::Box, Vec3(0.f, 0.f, -1.2f), Vec3(w, w, 2.6f),
          glowMaterial("Tracer", color))
      .getComponent<sp::MeshRenderer>()
      ->castShadows = false;
}

void decorateFireball(sp::SceneObject& root) {
  auto core = glowMaterial("FireballCore", Vec4(1.f, 0.85f, 0.3f, 1.f));
  auto shell = glowMaterial("FireballFlame", Vec4(1.f, 0.35f, 0.05f, 1.f));
  addPart(root, "Core", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(0.45f), core);
  addPart(root, "Flame", PrimitiveMesh::Sphere, Vec3(0.f, 0.f, -0.1f), Vec3(0.75f, 0.75f, 0.9f),
          shell);
  root.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f, 0.55f, 0.2f, 1.f), 2.f, 8.f);
  sp::SceneObject& trail = root.createChild("Embers");
  auto& ps = burst(trail, Vec4(1.f, 0.45f, 0.1f, 1.f), 0.25f, 1.5f, 0.4f, 40.f, 5.f);
  // This must follow burst, which turns looping off. The embers have to last as long as the
  // projectile flies.
  ps.looping = true;
}

void decorateEnemyShell(sp::SceneObject& root) {
  addPart(root, "Slug", PrimitiveMesh::Capsule, Vec3(0.f), Vec3(0.18f, 0.2f, 0.18f),
          glowMaterial("EnemyShell", Vec4(1.f, 0.15f, 0.1f, 1.f)))
      .transform()
      .setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
}

sp::TemplateRef hitSparksTemplate() {
  static sp::TemplateRef t = sp::makeTemplate("HitSparks", [](sp::SceneObject& root) {
    burst(root, Vec4(1.f, 0.8f, 0.3f, 1.f), 0.08f, 6.f, 0.25f, 120.f, 0.1f);
    addPart(root, "Flash", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(0.2f),
            glowMaterial("SparkFlash", Vec4(1.f, 0.95f, 0.6f, 1.f)));
    // The last spark is gone after about 0.1 + 0.25 = 0.35 seconds, before the object is removed.
    sp::Engine::get().destroy(root, 0.5f);
  });
  return t;
}

sp::TemplateRef explosionTemplate(std::string name, float size) {
  // Unlike the cached effects here, each call makes a new template, because name and size vary.
  return sp::makeTemplate(std::move(name), [size](sp::SceneObject& root) {
    burst(root, Vec4(1.f, 0.5f, 0.1f, 1.f), 0.5f * size, 7.f * size, 0.6f, 200.f, 0.15f);
    sp::SceneObject& smoke = root.createChild("Smoke");
    burst(smoke, Vec4(0.25f, 0.24f, 0.22f, 1.f), 0.9f * size, 2.f * size, 1.2f, 40.f, 0.5f);
    addPart(root, "Fireball", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(1.1f * size),
            glowMaterial("ExplosionGlow", Vec4(1.f, 0.55f, 0.12f, 1.f)))
        .addComponent<ShrinkAway>()
        .duration = 0.5f;
    root.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f, 0.6f, 0.25f, 1.f), 3.f,
                                 12.f * size);
    sp::Engine::get().destroy(root, 1.5f);
  });
}

sp::TemplateRef bloodTemplate() {
  static sp::TemplateRef t = sp::makeTemplate("BloodSpray", [](sp::SceneObject& root) {
    burst(root, Vec4(0.7f, 0.02f, 0.02f, 1.f), 0.1f, 2.5f, 0.4f, 80.f, 0.1f);
    sp::Engine::get().destroy(root, 1.f);
  });
  return t;
}

}  // namespace scenes::models
