#include "level/timerscript.h"

#include "services/remote_config_manager.h"

namespace {
sp::PerEngine<sp::Ref<timerscript>> current;
}

timerscript* timerscript::instance() {
  return current.get().get();
}

void timerscript::onCreate() {
  if (!current.get()) current.get() = this;
}

void timerscript::onDestroy() {
  if (current.get().get() == this) current.get() = nullptr;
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
  // Drops any overshoot, so 0.1 s left minus a 0.3 s frame ends at 0.
  timeleft = 0.f;
  timeOn = false;
}
