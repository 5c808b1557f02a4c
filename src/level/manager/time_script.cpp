#include "level/manager/time_script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "level/manager/local_game_manager.h"

namespace {
sp::PerEngine<sp::Ref<TimeScript>> currentTimeScript;
}

TimeScript* TimeScript::instance() {
  return currentTimeScript.get().get();
}

std::string TimeScript::display(float seconds) {
  const float s = std::max(seconds, 0.f);
  const int minutes = static_cast<int>(s / 60.f);
  const int rest = static_cast<int>(std::fmod(s, 60.f));
  return std::to_string(minutes) + ":" + std::to_string(rest);
}

void TimeScript::onCreate() {
  if (!currentTimeScript.get()) currentTimeScript.get() = this;
}

void TimeScript::onDestroy() {
  if (currentTimeScript.get().get() == this) currentTimeScript.get() = nullptr;
}

void TimeScript::onStart() {
  time = startTime;
  if (auto* t = timerText.get()) t->setText(display(time));
}

void TimeScript::ResetTime(float t) {
  time = t;
  timeUp_ = false;
}

nlohmann::json TimeScript::dump() const {
  return {{"time", std::round(time * 1000.f) / 1000.f},
          {"display", timerText ? nlohmann::json(timerText->text()) : nlohmann::json()},
          {"timeUp", timeUp_}};
}

void TimeScript::onUpdate() {
  if (timeUp_) return;
  time -= engine().time().deltaTime();
  if (auto* t = timerText.get()) t->setText(display(time));
  if (time <= 0.f) {
    timeUp_ = true;
    if (auto* lgm = LocalGameManager::instance()) lgm->Fail(LevelFailReason::timeUp);
  }
}
