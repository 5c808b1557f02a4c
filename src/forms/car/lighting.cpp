#include "forms/car/lighting.h"

#include "platform/gfx/light.h"

void Lighting::onStart() {
  lightPower = getComponent<sp::Light>();
  if (flashFlg) startRoutine(flash());
  if (revOnTime > 0.f) startRoutine(reverse());
  if (keepOnTime > 0.f) startRoutine(keepOn());
  if (flashingOff > 0.f) startRoutine(stopFlashing());
}

sp::Routine Lighting::flash() {
  lightPower->setEnabled(false);
  co_await sp::wait(flashTimer);
  lightPower->setEnabled(true);
}

sp::Routine Lighting::reverse() {
  co_await sp::wait(revOnTime);
  lighting = -lighting;
}

sp::Routine Lighting::keepOn() {
  co_await sp::wait(keepOnTime);
  lightKeepFlg_ = true;
}

sp::Routine Lighting::stopFlashing() {
  co_await sp::wait(flashingOff);
  flashingFlg = false;
  if (flashingOffPower > 0.f) {
    lightPower->intensity = flashingOffIntensity;
    lighting = flashingOffPower;
  }
}

void Lighting::onUpdate() {
  sp::Light* light = lightPower.get();
  if (!light) return;
  float dt = engine().time().deltaTime();
  if (flashingFlg) {
    light->intensity += (lightOffFlg_ ? -1.f : 1.f) * lighting * dt;
    if (light->intensity <= minLight) lightOffFlg_ = false;
    if (light->intensity > maxLight) lightOffFlg_ = true;
  } else if (light->intensity > 0.f && light->enabled() && !lightKeepFlg_) {
    light->intensity -= lighting * dt;
  }
  if (lightKeepFlg_ && keepTime > 0.f) {
    keepTime -= dt;
    if (keepTime <= 0.f) lightKeepFlg_ = false;
  }
}
