#include "forms/car/police_lights.h"

#include "platform/audio/audio_source.h"
#include "platform/gfx/light.h"

namespace {
constexpr int kSteps = 12;
constexpr double kBlinkHalfPeriod = 0.2;
}  // namespace

void PoliceLights::putRandomClip() {
  sp::AudioSource* source = policeAudioSource.get();
  // No clips, or nowhere to play them: the bar still flashes.
  if (!source || policeAudioClips.empty()) return;
  int i = engine().random().range(0, static_cast<int>(policeAudioClips.size()));
  source->setClip(policeAudioClips[i]);
}

void PoliceLights::onCreate() {
  putRandomClip();
  if (sp::AudioSource* source = policeAudioSource.get(); source && source->clip()) source->play();
}

void PoliceLights::onEnabled() {
  startRoutine(blink());
}

sp::Routine PoliceLights::blink() {
  for (;;) {
    for (auto& l : lights)
      if (l) l->setActive(true);
    co_await sp::wait(kBlinkHalfPeriod);
    for (auto& l : lights)
      if (l) l->setActive(false);
    co_await sp::wait(kBlinkHalfPeriod);
  }
}

void PoliceLights::setLights(std::vector<sp::Ref<sp::Light>>& list, bool on) {
  for (auto& l : list)
    if (l) l->setEnabled(on);
}

void PoliceLights::onUpdate() {
  sp::AudioSource* siren = policeAudioSource.get();
  if (!activeLight) {
    if (siren && !siren->mute()) {
      putRandomClip();
      siren->setMute(true);
    }
    setLights(RedLights, false);
    setLights(BlueLights, false);
    return;
  }
  timer_ = sp::math::moveTowards(timer_, 0.f, engine().time().deltaTime() * time);
  if (timer_ <= 0.f) {
    timer_ = 1.f;
    lightNum_ = lightNum_ >= kSteps ? 1 : lightNum_ + 1;
  }
  if (siren) {
    siren->setMute(false);
    if (!siren->isPlaying() && siren->clip()) siren->play();
  }
  switch (lightNum_) {
    case 1:
    case 3:
      setLights(RedLights, true);
      setLights(BlueLights, false);
      break;
    case 5:
    case 7:
      setLights(RedLights, false);
      setLights(BlueLights, true);
      break;
    case 2:
    case 4:
    case 6:
    case 8:
      setLights(RedLights, false);
      setLights(BlueLights, false);
      break;
    default:
      break;  // 9 to 12 leave the bar as step 8 left it: dark
  }
}
