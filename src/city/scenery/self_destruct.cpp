#include "city/scenery/self_destruct.h"

#include "foundation/event_manager.h"

void SelfDestruct::onEnabled() {
  EventManager::StartListening("Destroy", this, &SelfDestruct::onSignal);
}

void SelfDestruct::onDisabled() {
  EventManager::StopListening("Destroy", this, &SelfDestruct::onSignal);
}

void SelfDestruct::onSignal() {
  EventManager::StopListening("Destroy", this, &SelfDestruct::onSignal);
  triggered_ = true;
  startRoutine(shakeAndExplode());
}

sp::Routine SelfDestruct::shakeAndExplode() {
  sp::Random& rnd = engine().random();
  co_await sp::wait(rnd.range(0.f, 1.f));
  if (!audio_) audio_ = getComponent<sp::AudioSource>();
  if (audio_) {
    audio_->setPitch(rnd.range(0.75f, 1.75f));
    audio_->play();
  }
  const double until = engine().time().time() + rnd.range(1.f, 3.f);
  sp::Transform& t = transform();
  while (engine().time().time() < until) {
    t.translate(sp::Vec3(rnd.range(-shake, shake), 0.f, rnd.range(-shake, shake)), true);
    t.rotate(sp::Vec3(0.f, rnd.range(-100.f * shake, 100.f * shake), 0.f), true);
    co_await sp::nextFrame();
  }
  if (explosion) engine().instantiate(explosion, t.position(), t.rotation());
  engine().destroy(object());
}
