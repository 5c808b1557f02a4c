#include "menus/main/back_step.h"

BackStep* BackStep::top() {
  BackStep* best = nullptr;
  for (BackStep* step : sp::engine().findObjectsOfType<BackStep>())
    if (step->isActiveAndEnabled() && (!best || step->layer > best->layer)) best = step;
  return best;
}

bool BackStep::goBack() {
  BackStep* step = top();
  if (!step) return false;
  if (!step->backButton) {
    sp::log::warn(step->toString(), ": no back button to press");
    return true;
  }
  step->backButton->click();
  return true;
}
