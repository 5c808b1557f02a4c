#include "city/pickups/pickup.h"

#include "audio/sound_manager.h"
#include "city/city_links.h"
#include "platform/physics/physics.h"

namespace {
struct Shared {
  sp::Ref<Pickup> instance;
  int temp1 = 0;
  Pickup::PickupEvent triggered;
  Pickup::PickupEvent outOfView;
};
sp::PerEngine<Shared> shared;
}  // namespace

const char* pickupTypeName(PickupType t) {
  switch (t) {
    case PickupType::COIN:
      return "COIN";
    case PickupType::DIAMOND:
      return "DIAMOND";
    case PickupType::WEAPON:
      return "WEAPON";
    case PickupType::HEALTH:
      return "HEALTH";
    case PickupType::RAMP:
      return "RAMP";
  }
  return "UNKNOWN";
}

Pickup* Pickup::instance() {
  return shared->instance.get();
}
int& Pickup::temp1() {
  return shared->temp1;
}
Pickup::PickupEvent& Pickup::PickupTriggeredEvent() {
  return shared->triggered;
}
Pickup::PickupEvent& Pickup::PickupOutOfCameraViewEvent() {
  return shared->outOfView;
}

void Pickup::onCreate() {
  shared->instance = this;
}

void Pickup::onEnabled() {
  city::activePlayerEvent().add(this, &Pickup::setPlayer);
}

void Pickup::onDisabled() {
  city::activePlayerEvent().remove(this, &Pickup::setPlayer);
}

void Pickup::onStart() {
  pickupDespawnDistance_ = city::pickupDespawnDistance();
  callRepeating("CheckDistance", 3.f, 3.f, &Pickup::CheckDistance);
}

void Pickup::CheckDistance() {
  if (gone_ || !player_ || pickupType == PickupType::RAMP) return;
  if (sp::math::distance(transform().position(), player_->position()) <= pickupDespawnDistance_)
    return;
  gone_ = true;
  cancelCall("CheckDistance");
  PickupOutOfCameraViewEvent().raise(pickupType, this);
  engine().destroy(object(), 0.1f);
}

void Pickup::onTriggerBegin(sp::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // A form brings several colliders; the first one to arrive is the touch.
  if (touched_) return;
  touched_ = true;
  PickupType reported = pickupType;
  if (pickupType == PickupType::RAMP)
    reported = engine().random().range(0, 2) == 0 ? PickupType::COIN : PickupType::DIAMOND;
  PickupTriggeredEvent().raise(reported, this);
  sp::Prefs& prefs = engine().prefs();
  if (pickupType == PickupType::DIAMOND) {
    prefs.setInt("Diamonds", prefs.getInt("Diamonds") + 5);
    prefs.save();
  } else if (pickupType == PickupType::COIN) {
    temp1() += 500;
    prefs.setInt("Coins", prefs.getInt("Coins") + 100);
    sp::log::info("temp", temp1());
    prefs.save();
  }
  if (SoundManager* s = SoundManager::Instance()) s->PlayPickupTrigger();
}
