#include "city/scenery/destroyable_static_object.h"

#include "foundation/message_names.h"

#include "city/city_links.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "services/yelk_analytics_manager.h"

namespace {
sp::PerEngine<SceneryTally> tally;
}

SceneryTally& sceneryTally() {
  return tally.get();
}

DestroyableStaticObject::DestroyableStaticObject() {
  onMessage(msg::HitByBullet, &DestroyableStaticObject::hitByBullet);
}

void DestroyableStaticObject::onStart() {
  vicinity_.begin(*this, distanceToOn, 3.f);
  if (!rb) rb = getComponent<sp::Rigidbody>();
  if (rb) rb->setKinematic(true);
  if (!audioSrc) audioSrc = getComponent<sp::AudioSource>();
  if (sp::SceneObject* fx = object().findDescendant("ActionEffect"))
    actionEffectObject = &fx->transform();
}

void DestroyableStaticObject::onDisabled() {
  if (counted_) return;
  counted_ = true;
  city::addDestroyedCar();
}

void DestroyableStaticObject::onCollisionBegin(const sp::Collision& c) {
  if (!c.object || !(c.object->compareTag("Player") || c.object->compareTag("Bullet"))) return;
  if (hits_++ == 0) ++tally->hit;
  callLater("CleanUp", 8.f, &DestroyableStaticObject::CleanUp);
  blacken();
  if (!c.rigidbody) return;
  sp::Vec3 v = c.otherImpactVelocity;
  if (rb && rb->isDynamic()) rb->addForce(v * rb->mass(), sp::ForceMode::Impulse);
  playCrash();
  breakApart(v);
}

void DestroyableStaticObject::onTriggerBegin(sp::Collider& other) {
  if (other.object().compareTag("Player") && rb) rb->setKinematic(false);
  if (other.hitObject().compareTag(kHeavyProjectileTag)) {
    sp::Vec3 d = transform().position() - other.transform().position();
    d.y = 0.f;
    hitByBullet(sp::math::length(d) > 1e-3f ? sp::math::normalize(d) : transform().forward());
  }
}

void DestroyableStaticObject::hitByBullet(sp::Vec3 d) {
  if (hits_++ == 0) ++tally->hit;
  if (rb) rb->setKinematic(false);
  blacken();
  playCrash();
  breakApart(d * 10.f);
  callLater("CleanUp", 8.f, &DestroyableStaticObject::CleanUp);
}

void DestroyableStaticObject::blacken() {
  if (!changeColourToBlack) return;
  if (auto* r = getComponent<sp::MeshRenderer>()) {
    r->material().color = sp::Color::black();
    blackened_ = true;
  }
}

void DestroyableStaticObject::playCrash() {
  if (!audioSrc || collisionClips.empty()) return;
  int i = engine().random().range(0, static_cast<int>(collisionClips.size()));
  if (collisionClips[i]) audioSrc->playOneShot(collisionClips[i]);
}

void DestroyableStaticObject::breakApart(const sp::Vec3& force) {
  auto colliders = object().getComponentsInChildren<sp::Collider>(true);
  sp::Vec3 push = force + sp::math::kUp * yForceOffset;
  for (sp::Collider* c : colliders) {
    sp::SceneObject& piece = c->object();
    if (&piece == &object()) continue;
    sp::Rigidbody& body = piece.getOrAddComponent<sp::Rigidbody>();
    body.setKinematic(false);
    body.addForce(push, sp::ForceMode::Impulse);
    engine().destroy(piece, 3.f);
  }
}

void DestroyableStaticObject::CleanUp() {
  if (object().isPendingDestroy()) return;
  if (rb) rb->setKinematic(true);
  YelkAnalyticsManager::reportGeneralEvent("Ambient", "CarDestroyed", 1);
  ++tally->cleanedUp;
  engine().destroy(object());
}
