#include "level/manager/timerscript.h"

#include "services/remote_config_manager.h"

namespace {
sp::PerEngine<sp::Ref<timerscript>> currentTimer;
}

timerscript* timerscript::instance() {
  return currentTimer.get().get();
}

void timerscript::onCreate() {
  if (!currentTimer.get()) currentTimer.get() = this;
}

void timerscript::onDestroy() {
  if (currentTimer.get().get() == this) currentTimer.get() = nullptr;
}

void timerscript::onStart() {
  timeleft = static_cast<float>(RemoteConfigManager::interstitial_countdown());
}

void timerscript::onUpdate() {
  if (!timeOn) return;
  if (timeleft > 0.f) timeleft -= engine().time().deltaTime();
  if (timeleft > 0.f) return;
  if (!shown_) {
    shown_ = true;
    onComplete.invoke();
  }
  timeleft = 0.f;
  timeOn = false;
}
