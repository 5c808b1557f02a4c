#pragma once
// Jet flames while the car cruises (boost input at most 1), NOS flames and the jet sound while
// it boosts (above 1).
#include <vector>

#include "platform/core/engine.h"

namespace sp {
class AudioSource;
class CarController;
}  // namespace sp

class EnableJetParticlesIfNosOn : public sp::Component {
  SP_COMPONENT(EnableJetParticlesIfNosOn)
 public:
  sp::Ref<sp::AudioSource> jetSound{"jetSound"};
  std::vector<sp::Ref<sp::SceneObject>> jetparticles;
  std::vector<sp::Ref<sp::SceneObject>> nosParticleSystem;

  bool particlesOn() const { return particlesOn_; }
  bool nosParticlesOn() const { return nosParticlesOn_; }

  void onStart() override;
  void onUpdate() override;

 private:
  sp::Ref<sp::CarController> carController_{"carController"};
  int totalJetParticles_ = 0;
  bool particlesOn_ = false;
  bool nosParticlesOn_ = false;
};
