#include "missions/idle_mission_parts.h"

namespace {
sp::PerEngine<sp::Ref<TimeManager>> currentTimeManager;
}

TimeManager* TimeManager::instance() {
  return currentTimeManager.get().get();
}

void TimeManager::onStart() {
  if (!currentTimeManager.get()) currentTimeManager.get() = this;
}

void TimeManager::onDestroy() {
  if (currentTimeManager.get().get() == this) currentTimeManager.get() = nullptr;
}
