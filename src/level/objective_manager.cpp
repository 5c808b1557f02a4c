#include "level/objective_manager.h"

#include "frontend/sound_manager.h"

namespace {
sp::PerEngine<sp::Ref<ObjectiveManager>> current;
}

ObjectiveManager* ObjectiveManager::instance() {
  return current.get().get();
}

void ObjectiveManager::onCreate() {
  if (!current.get()) current.get() = this;
}

void ObjectiveManager::onStart() {
  current.get() = this;
  if (auto* ok = objectiveOKButton.get())
    ok->addListener([this] {
      if (auto* p = panel.get()) p->setActive(false);
    });
}

void ObjectiveManager::onDestroy() {
  if (current.get().get() == this) current.get() = nullptr;
}

void ObjectiveManager::StartText(const std::string& str, const std::string& mState) {
  if (auto* m = missionStatement.get()) m->setText(mState);
  StartText(str);
}

void ObjectiveManager::StartText(const std::string& str) {
  objectivetext = str;
  if (auto* p = panel.get()) p->setActive(true);
  beginTyping();
}

void ObjectiveManager::beginTyping() {
  // A statement that arrives while another is typing replaces it from an empty label.
  stopRoutine(typing_);
  if (auto* t = txt.get()) t->setText("");
  typing_ = startRoutine(Typing());
}

// Stays true through the 2.5 s sound delay after the last character.
bool ObjectiveManager::isTyping() const {
  return isRoutineRunning(typing_);
}

sp::Routine ObjectiveManager::Typing() {
  // A local copy, because objectivetext is public and could change between the waits.
  const std::string text = objectivetext;
  std::string shown;
  for (char c : text) {
    shown.push_back(c);
    if (auto* t = txt.get()) t->setText(shown);
    co_await sp::wait(kCharacterDelay);
  }
  co_await sp::wait(kSoundStopDelay);
  if (auto* s = SoundManager::Instance())
    if (auto* fx = s->effects.get()) fx->stop();
}
