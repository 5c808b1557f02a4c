/*
 * Holds the helpers for coloured parts and the two components that animate the city's models by
 * code. Both components work from per-frame deltas and take their starting position on the first
 * update, so an object may be placed after the component is added.
 */
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/gfx/gfx.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/model_parts.h"

namespace scenes::models {

sp::MaterialPtr colour(const sp::Vec4& c, bool glow) {
  return glow ? glowMaterial("city", c) : flatMaterial("city", c);
}

sp::SceneObject& part(sp::SceneObject& parent, const char* name, sp::PrimitiveMesh mesh,
                      const sp::Vec3& pos, const sp::Vec3& size, const sp::Vec4& c,
                      const sp::Vec3& euler) {
  sp::SceneObject& o = addPart(parent, name, mesh, pos, size, colour(c));
  o.transform().setLocalEulerAngles(euler);
  return o;
}

void Spinner::onUpdate() {
  sp::Transform& t = transform();
  if (!started_) {
    // The resting height is read once. Later sideways moves are kept, but a later change of height
    // is overwritten by the bob.
    baseY_ = t.localPosition().y;
    started_ = true;
  }
  float dt = engine().time().deltaTime();
  phase_ += dt * 2.f;
  t.rotate(sp::Vec3(0.f, degreesPerSecond * dt, 0.f), true);
  sp::Vec3 p = t.localPosition();
  p.y = baseY_ + bob * std::sin(phase_);
  t.setLocalPosition(p);
}

void FigurePose::onUpdate() {
  sp::SceneObject& o = object();
  sp::Vec3 here = o.transform().position();
  float dt = engine().time().deltaTime();
  // Without this the first frame would measure a leap from the world origin and give a huge speed.
  if (!started_) last_ = here;
  started_ = true;
  float speed =
      dt > 0.f ? sp::math::length(sp::Vec3(here.x - last_.x, 0.f, here.z - last_.z)) / dt : 0.f;
  last_ = here;
  auto* anim = o.getComponentInChildren<sp::Animator>();
  bool dead = anim && anim->currentState().isName("Dead");
  bool hands = anim && anim->getBool("isSur");
  sp::SceneObject* body = o.findChild("Body");
  if (!body) return;
  // Lying on its back when dead.
  body->transform().setLocalEulerAngles(dead ? sp::Vec3(-90.f, 0.f, 0.f) : sp::Vec3(0.f));
  // The body turns about its origin at the feet, so it is lifted to keep its back from sinking
  // into the ground.
  body->transform().setLocalPosition(dead ? sp::Vec3(0.f, 0.25f, 0.f) : sp::Vec3(0.f));
  stride_ += dt * (1.5f + speed * 2.2f);
  // At 1.4 units per second the limbs swing 12.6 degrees; from about 4.5 the 40 degree cap holds.
  // Standing still gives zero swing although the stride keeps advancing.
  float swing = (dead || hands) ? 0.f : std::min(speed * 9.f, 40.f) * std::sin(stride_);
  auto pose = [&](const char* name, float pitch) {
    if (sp::SceneObject* limb = body->findChild(name))
      limb->transform().setLocalEulerAngles(sp::Vec3(pitch, 0.f, 0.f));
  };
  pose("LegL", swing);
  pose("LegR", -swing);
  // The raised arms follow "isSur" itself, not the animator's state, and win over the swing.
  pose("ArmL", hands ? 180.f : -swing);
  pose("ArmR", hands ? 180.f : swing);
}

}  // namespace scenes::models
