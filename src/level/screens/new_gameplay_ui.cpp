#include "level/screens/new_gameplay_ui.h"

void NewGameplayUI::EnableLevelCompleteCelebrationObjects() {
  for (auto& o : celebrationObjects)
    if (o) o->setActive(true);
}

void NewGameplayUI::DisableAllAIContainers() {
  if (defaultGameplayUI) defaultGameplayUI->setActive(false);
  for (auto& o : allAIContainers)
    if (o) o->setActive(false);
}
