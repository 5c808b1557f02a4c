/*
 * Sends pointer clicks through the same virtual click() that code can call, so both meet the same
 * checks and any override.
 */
#include "platform/ui/button.h"

#include "platform/ui/opacity_group.h"

namespace sp {

bool Button::isInteractable() const {
  return interactable && OpacityGroup::interactableAt(object());
}

bool Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  onClick.invoke();
  return true;
}

void Button::onPointer(const PointerEvent& e) {
  if (e.type == PointerEventType::Click) click();
}

}  // namespace sp
