#include "level/tutorial/tutorial_manager.h"

#include "level/manager/local_game_manager.h"

namespace {
sp::PerEngine<sp::Ref<TutorialManager>> current;
}

TutorialManager* TutorialManager::instance() {
  return current.get().get();
}

void TutorialManager::onEnabled() {
  current.get() = this;
  // Noted before "Tu" is stored, so the first play of a fresh install still gets the tutorial.
  if (!noted_) {
    doneBefore_ = engine().prefs().getInt(kTutorialPref, 0) == 1;
    noted_ = true;
  }
  engine().prefs().setInt(kTutorialPref, 1);
}

void TutorialManager::onDestroy() {
  if (current.get().get() == this) current.get() = nullptr;
}

bool TutorialManager::running() const {
  if (auto* c = currentTutorial.get()) {
    sp::log::info("Already a tutorail running ", c->tutorialName);
    return true;
  }
  return false;
}

void TutorialManager::start(MiniTutorial& step) {
  currentTutorial = &step;
  sp::log::info("you have stared : ", step.tutorialName);
  step.StartTutorail();
}

MiniTutorial* TutorialManager::stepNamed(const std::string& name) const {
  for (auto& s : seq)
    if (auto* step = s.get(); step && step->tutorialName == name) return step;
  return nullptr;
}

bool TutorialManager::canStartSequence() const {
  return !doneBefore_ && isPlayingSequence;
}

void TutorialManager::StartTutorialSeq() {
  if (canStartSequence()) TriggerTutorial(seqIndex);
}

void TutorialManager::TriggerTutorial(MiniTutorial* step) {
  if (running()) return;
  if (!step) {
    sp::log::warn("Sequence Not Found");
    return;
  }
  start(*step);
}

void TutorialManager::TriggerTutorial(const std::string& name) {
  if (running()) return;
  if (auto* step = stepNamed(name))
    start(*step);
  else
    sp::log::warn("Sequence Not Found");
}

void TutorialManager::TriggerTutorial(int index) {
  MiniTutorial* step =
      index >= 0 && index < static_cast<int>(seq.size()) ? seq[index].get() : nullptr;
  if (step)
    start(*step);
  else
    sp::log::warn("Sequence Not Found");
}

std::vector<std::string> TutorialManager::CustomTutorialIndex(
    const std::vector<std::string>& names) {
  customArray.insert(customArray.end(), names.begin(), names.end());
  return customArray;
}

void TutorialManager::TriggerTutorial(const std::vector<std::string>& names) {
  if (running()) return;
  if (customArray.empty()) CustomTutorialIndex(names);
  cusChecking = names;
  MiniTutorial* step = cusIndexSequence < static_cast<int>(customArray.size())
                           ? stepNamed(customArray[cusIndexSequence])
                           : nullptr;
  if (step)
    start(*step);
  else
    sp::log::warn("Sequence Not Found");
}

void TutorialManager::CurrentTutorialCompleted() {
  currentTutorial = nullptr;
  TutorialComplete();
}

void TutorialManager::TutorialComplete() {
  auto* lgm = LocalGameManager::instance();
  if (isPlayingSequence && !sequenceComplete) {
    int next = seqIndex + 1;
    if (next >= static_cast<int>(seq.size())) {
      next = 0;
      sp::log::info("Tutorial Sequence Complete");
    }
    seqIndex = next;
    if (next != 0) {
      TriggerTutorial(next);
      return;
    }
    if (lgm) lgm->TutorialComplete();
    sequenceComplete = true;
    if (auto* f = fire.get()) start(*f);
    return;
  }
  if (customArray.empty()) {
    if (lgm) lgm->AfterTutorialTransformation();
    engine().prefs().setInt(kTutorialPref, 1);
    currentTutorial = nullptr;
    return;
  }
  if (cusIndexSequence + 1 < static_cast<int>(customArray.size())) {
    sp::log::info("Tutorial Complete Next Sequence");
    ++cusIndexSequence;
    TriggerTutorial(cusChecking);
    return;
  }
  sp::log::info("Completed");
  cusIndexSequence = 0;
  customArray.clear();
}

void CustomTutorial::InitTutorial(MiniTutorial* step) {
  if (runningTutorial) {
    sp::log::warn("Unable to init tutorial");
    return;
  }
  current = step;
}

void CustomTutorial::StartTutorial(MiniTutorial* step, std::function<void()> act) {
  if (!step) {
    sp::log::warn("Please define the name");
    return;
  }
  if (runningTutorial) {
    sp::log::warn("Can't start tutorial at this point");
    return;
  }
  current = step;
  if (act) act();
}

void CustomTutorial::EndTutorail() {
  if (!current) {
    sp::log::error("No tutorial is running yet");
    return;
  }
  current = nullptr;
}
