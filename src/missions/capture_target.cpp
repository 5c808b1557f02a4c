#include "missions/capture_target.h"

#include "forms/player_manager.h"
#include "platform/packages/minimap.h"
#include "platform/physics/rigidbody.h"

namespace {
// The player object behind a collider, or null when it is someone else.
sp::SceneObject* playerOf(sp::Collider& other) {
  sp::Rigidbody* body = other.attachedRigidbody();
  sp::SceneObject& who = body ? body->object() : other.object();
  if (who.compareTag("Player")) return &who;
  return other.object().compareTag("Player") ? &other.object() : nullptr;
}
}  // namespace

void CaptureTarget::onTriggerBegin(sp::Collider& other) {
  if (caught) return;
  sp::SceneObject* who = playerOf(other);
  if (!who) return;
  caught = true;
  carrier = who;
  // Renamed so the mission arrow turns from the suspect to the drop point.
  object().setName(kCaughtName);
  if (auto* body = getComponent<sp::Rigidbody>()) body->setKinematic(true);
  if (auto* drop = engine().findObject(CaptureDropPoint::kName))
    if (auto* d = drop->getComponent<CaptureDropPoint>()) d->open();
  sp::log::info("Capture: suspect caught");
}

void CaptureTarget::onUpdate() {
  if (!caught) return;
  // The player may change form: the one that is live now carries the suspect.
  sp::Transform* t = nullptr;
  if (auto* pm = PlayerManager::instance()) t = pm->currentPlayer.get();
  if (!t || !t->object().activeInHierarchy())
    if (auto* c = carrier.get()) t = &c->transform();
  if (!t) return;
  sp::Vec3 back = -t->forward();
  back.y = 0.f;
  if (sp::math::length(back) < 1e-3f) back = -sp::math::kForward;
  sp::Vec3 at = t->position() + sp::math::normalize(back) * kRideBehind;
  at.y = t->position().y;
  transform().setPosition(at);
}

void CaptureTarget::deliver() {
  sp::log::info("Capture: suspect delivered");
  object().setActive(false);
}

void CaptureDropPoint::open() {
  if (auto* m = sp::MinimapMarker::of(object())) m->setEnabled(true);
  for (auto& c : object().children()) c->setActive(true);
}

bool CaptureDropPoint::isOpen() const {
  auto* m = sp::MinimapMarker::of(object());
  return m && m->enabled();
}

void CaptureDropPoint::onTriggerBegin(sp::Collider& other) {
  if (!isOpen() || !playerOf(other)) return;
  for (auto* t : engine().findObjectsOfType<CaptureTarget>())
    if (t->caught) {
      t->deliver();
      ++delivered;
    }
}
