#pragma once
// Shakes an object and blows it up when the "Destroy" signal is raised.
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

class SelfDestruct : public sp::Component {
  SP_COMPONENT(SelfDestruct)
 public:
  sp::TemplateRef explosion;
  float shake = 0.2f;

  bool triggered() const { return triggered_; }

  void onEnabled() override;
  void onDisabled() override;

 private:
  void onSignal();
  sp::Routine shakeAndExplode();

  sp::Ref<sp::AudioSource> audio_{"audio"};
  bool triggered_ = false;
};
