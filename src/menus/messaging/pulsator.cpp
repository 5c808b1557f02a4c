#include "menus/messaging/pulsator.h"

#include "platform/tween/targets.h"

void Pulsator::onEnabled() {
  pulseScale(1.2f, 1.f);
}

void Pulsator::stopPulsing() {
  myTween.kill();
}

void Pulsator::pulseScale(float scale, float pulsingFrequency) {
  myTween.kill();
  sp::Transform& t = myTransfrom ? *myTransfrom : transform();
  myTween = sp::tween::scaleTo(t, scale, pulsingFrequency)
                .setEase(sp::Ease::InOutSine)
                .setLoops(-1, sp::LoopType::Yoyo);
}
