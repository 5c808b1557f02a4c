/*
 * Combines the enabled opacity groups on an object and its ancestors by walking up the parents on
 * every call.
 */
#include "platform/ui/opacity_group.h"

namespace sp {

void OpacityGroup::setAlpha(float a) {
  alpha_ = math::clamp01(a);
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group gives 1.
float OpacityGroup::alphaAt(const SceneObject& obj) {
  float a = 1.f;
  for (const SceneObject* o = &obj; o; o = o->parent())
    for (OpacityGroup* g : o->getComponents<OpacityGroup>())
      if (g->enabled()) a *= g->alpha();
  return a;
}

// One refusing group is enough; an inner group cannot switch interaction back on.
bool OpacityGroup::interactableAt(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    for (OpacityGroup* g : o->getComponents<OpacityGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

bool OpacityGroup::blocksTouchesAt(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    for (OpacityGroup* g : o->getComponents<OpacityGroup>())
      if (g->enabled() && !g->blocksTouches) return false;
  return true;
}

}  // namespace sp
