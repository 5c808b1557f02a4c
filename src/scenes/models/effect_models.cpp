#include "scenes/models/effect_models.h"

#include "combat/enemies/enemy_health_bar.h"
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

sp::SceneObject& buildMuzzleFlash(sp::SceneObject& parent, const Vec3& at, float size, bool light) {
  static const auto core = glowMaterial("MuzzleCore", Vec4(1.f, 0.97f, 0.8f, 1.f));
  static const auto petal = glowMaterial("MuzzlePetal", Vec4(1.f, 0.7f, 0.2f, 1.f));
  sp::SceneObject& f = parent.createChild("MuzzleFlash");
  f.transform().setLocalPosition(at);
  auto noShadow = [](sp::SceneObject& o) {
    o.getComponent<sp::MeshRenderer>()->castShadows = false;
  };
  noShadow(addPart(f, "Core", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(size), core));
  noShadow(addPart(f, "Spike", PrimitiveMesh::Sphere, Vec3(0.f, 0.f, size * 2.f),
                   Vec3(size * 0.5f, size * 0.5f, size * 4.f), petal));
  // Petals only on the unlit flash: every part near a light is lit per vertex, and the
  // enemies' volleys come often enough for that to show in a fight's frame.
  if (!light)
    for (float roll : {45.f, -45.f}) {
      sp::SceneObject& p = addPart(f, "Petal", PrimitiveMesh::Sphere, Vec3(0.f, 0.f, size * 0.6f),
                                   Vec3(size * 3.2f, size * 0.35f, size * 0.35f), petal);
      p.transform().setLocalEulerAngles(Vec3(0.f, 0.f, roll));
      noShadow(p);
    }
  if (light) f.addComponent<sp::Light>().color = Vec4(1.f, 0.8f, 0.4f, 1.f);
  f.setActive(false);
  return f;
}

void addEnemyHealthBar(sp::SceneObject& enemy, float height, float width) {
  static const auto back = flatMaterial("HealthBarBack", Vec4(0.08f, 0.08f, 0.1f, 1.f));
  static const auto fill = glowMaterial("HealthBarFill", Vec4(0.95f, 0.2f, 0.15f, 1.f));
  sp::SceneObject& bar = enemy.createChild("HealthBar");
  bar.transform().setLocalPosition(Vec3(0.f, height, 0.f));
  addPart(bar, "Back", PrimitiveMesh::Box, Vec3(0.f), Vec3(width + 0.08f, 0.16f, 0.03f), back)
      .getComponent<sp::MeshRenderer>()
      ->castShadows = false;
  sp::SceneObject& pivot = bar.createChild("FillPivot");
  pivot.transform().setLocalPosition(Vec3(-width * 0.5f, 0.f, 0.03f));
  addPart(pivot, "Fill", PrimitiveMesh::Box, Vec3(0.5f, 0.f, 0.f), Vec3(1.f, 0.1f, 0.03f), fill)
      .getComponent<sp::MeshRenderer>()
      ->castShadows = false;
  bar.setActive(false);
  auto& h = enemy.addComponent<EnemyHealthBar>();
  h.bar = &bar;
  h.fillPivot = &pivot.transform();
  h.width = width;
}

void addBlobShadow(sp::SceneObject& mover, float radius) {
  static const auto dark = flatMaterial("BlobShadow", Vec4(0.07f, 0.07f, 0.08f, 1.f));
  sp::SceneObject& blob = mover.createChild("BlobShadow");
  addPart(blob, "Blob", PrimitiveMesh::Cylinder, Vec3(0.f), Vec3(radius, 0.005f, radius), dark)
      .getComponent<sp::MeshRenderer>()
      ->castShadows = false;
  mover.addComponent<BlobShadow>().blob = &blob.transform();
}

void BlobShadow::onUpdate() {
  sp::Transform* b = blob.get();
  if (!b) return;
  // On the street under the mover (the city's ground is at 0), flat whatever the mover's tilt,
  // smaller and fainter the higher it is.
  const Vec3 at = transform().position();
  const float height = std::max(0.f, at.y - groundHeight);
  const float k = std::clamp(1.f - height / fadeHeight, 0.f, 1.f);
  b->setPosition(Vec3(at.x, groundHeight + 0.025f, at.z));
  b->setRotation(sp::Quat(1.f, 0.f, 0.f, 0.f));
  b->setLocalScale(Vec3(0.4f + 0.6f * k));
  b->object().setActive(k > 0.f);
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
  return sp::makeTemplate(std::move(name), [size](sp::SceneObject& root) {
    burst(root, Vec4(1.f, 0.5f, 0.1f, 1.f), 0.5f * size, 7.f * size, 0.6f, 200.f, 0.15f);
    sp::SceneObject& smoke = root.createChild("Smoke");
    burst(smoke, Vec4(0.25f, 0.24f, 0.22f, 1.f), 0.9f * size, 2.f * size, 1.2f, 40.f, 0.5f);
    // A slow dark column that outlives the flash, and chunks flung wide.
    sp::SceneObject& column = root.createChild("SmokeColumn");
    column.transform().setLocalPosition(Vec3(0.f, 0.5f * size, 0.f));
    burst(column, Vec4(0.12f, 0.12f, 0.12f, 1.f), 1.8f * size, 1.2f * size, 1.f, 8.f, 0.5f);
    sp::SceneObject& debris = root.createChild("Debris");
    burst(debris, Vec4(0.16f, 0.15f, 0.14f, 1.f), 0.35f * size, 11.f * size, 0.7f, 60.f, 0.1f);
    addPart(root, "Fireball", PrimitiveMesh::Sphere, Vec3(0.f), Vec3(1.1f * size),
            glowMaterial("ExplosionGlow", Vec4(1.f, 0.55f, 0.12f, 1.f)))
        .addComponent<ShrinkAway>()
        .duration = 0.5f;
    root.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f, 0.6f, 0.25f, 1.f), 3.f,
                                 12.f * size);
    // Its light costs every lit thing near it: the blast and its smoke are done in 1.5 s.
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
