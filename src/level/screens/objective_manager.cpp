#include "level/screens/objective_manager.h"

#include "audio/sound_manager.h"
#include "foundation/level_link.h"

namespace {
sp::PerEngine<sp::Ref<ObjectiveManager>> currentObjective;
}

ObjectiveManager* ObjectiveManager::instance() {
  return currentObjective.get().get();
}

void ObjectiveManager::onCreate() {
  if (!currentObjective.get()) currentObjective.get() = this;
  levelLink().objectiveShown.add(this, &ObjectiveManager::heardObjective);
}

void ObjectiveManager::heardObjective(std::string str, std::string mState) {
  if (instance() == this) StartText(str, mState);
}

void ObjectiveManager::onStart() {
  currentObjective.get() = this;
  if (auto* ok = objectiveOKButton.get())
    ok->addListener([this] {
      if (auto* p = panel.get()) p->setActive(false);
    });
}

void ObjectiveManager::onDestroy() {
  if (currentObjective.get().get() == this) currentObjective.get() = nullptr;
  levelLink().objectiveShown.remove(this, &ObjectiveManager::heardObjective);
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

bool ObjectiveManager::isTyping() const {
  return isRoutineRunning(typing_);
}

sp::Routine ObjectiveManager::Typing() {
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
