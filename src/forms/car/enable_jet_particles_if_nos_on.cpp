#include "forms/car/enable_jet_particles_if_nos_on.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/packages/car_controller.h"

void EnableJetParticlesIfNosOn::onStart() {
  totalJetParticles_ = static_cast<int>(jetparticles.size());
  carController_ = object().getComponentInParent<sp::CarController>();
  if (nosParticleSystem.size() < jetparticles.size())
    sp::log::warn(toString(), ": ", nosParticleSystem.size(), " NOS effects for ",
                  jetparticles.size(), " jets; only the first ", nosParticleSystem.size(),
                  " pairs switch");
}

void EnableJetParticlesIfNosOn::onUpdate() {
  sp::CarController* car = carController_.get();
  if (!car) return;
  bool nos = car->boostInput > 1.f;
  particlesOn_ = !nos;
  nosParticlesOn_ = nos;
  // The shorter list bounds the loop: a missing NOS entry must not stop the jets.
  int n = std::min<int>(totalJetParticles_, static_cast<int>(nosParticleSystem.size()));
  n = std::min<int>(n, static_cast<int>(jetparticles.size()));
  for (int i = 0; i < n; ++i) {
    if (sp::SceneObject* j = jetparticles[i].get()) j->setActive(particlesOn_);
    if (sp::SceneObject* s = nosParticleSystem[i].get()) s->setActive(nosParticlesOn_);
  }
  if (sp::AudioSource* sound = jetSound.get(); sound && sound->enabled() != nosParticlesOn_) {
    sound->setEnabled(nosParticlesOn_);
    if (nosParticlesOn_)
      sound->play();
    else
      sound->stop();
  }
}
