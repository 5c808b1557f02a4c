#include "level/tutorial/mini_tutorial.h"

#include "level/tutorial/tutorial_manager.h"

namespace {
struct Statics {
  std::string tutoNam;
  sp::Event<const std::string&> started;
};
sp::PerEngine<Statics> statics;
}  // namespace

std::string& MiniTutorial::tutoNam() {
  return statics->tutoNam;
}

sp::Event<const std::string&>& MiniTutorial::stepStarted() {
  return statics->started;
}

void MiniTutorial::onStart() {
  if (isActive) tutoNam() = tutorialName;
}

void MiniTutorial::StartTutorail() {
  if (auto* t = disText.get()) {
    t->object().setActive(true);
    t->setText(messageToDisplay);
  }
  isActive = true;
  if (auto* img = target.get()) img->object().setActive(true);
  for (auto& o : onOff)
    if (auto* obj = o.get()) obj->setActive(true);
  stepStarted().raise(tutorialName);
  stopRoutine(running_);
  running_ = startRoutine(Run());
}

void MiniTutorial::ActionToComplete() {
  if (isActive) condition = true;
}

sp::Routine MiniTutorial::Run() {
  co_await sp::waitUntil([this] { return condition; });
  if (isActive && tutorialName != kTransformer) co_await sp::wait(kAfterActionPause);
  condition = false;
  isActive = false;
  if (auto* t = disText.get()) {
    t->setText("");
    t->object().setActive(false);
  }
  for (auto& o : onOff)
    if (auto* obj = o.get()) obj->setActive(false);
  if (auto* m = TutorialManager::instance()) m->CurrentTutorialCompleted();
}

void MasterMiniTutorail::onEnabled() {
  listener_ = MiniTutorial::stepStarted().add(
      [](const std::string& n) { sp::log::info("Tutorial step: ", n); }, this);
}

void MasterMiniTutorail::onDisabled() {
  MiniTutorial::stepStarted().remove(listener_);
  listener_ = 0;
}
