#include "forms/flight/disable_animator_after_wings_open.h"

#include "platform/anim/animator.h"

void DisableAnimatorAfterWingsOpen::DisableAnimator() {
  if (auto* a = getComponent<sp::Animator>()) a->setEnabled(false);
}
