#include "level/idle_mission_parts.h"

namespace {
sp::PerEngine<sp::Ref<TimeManager>> current;
}

TimeManager* TimeManager::instance() {
  return current.get().get();
}

void TimeManager::onStart() {
  if (!current.get()) current.get() = this;
}

void TimeManager::onDestroy() {
  if (current.get().get() == this) current.get() = nullptr;
}
