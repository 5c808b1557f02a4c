#include "combat/enemies/arrow_script.h"

#include "combat/enemies/humanoid_ai.h"

void ArrowScript::onStart() {
  if (!obj && object().childCount() > 0) obj = object().child(0);
}

void ArrowScript::onUpdate() {
  if (enemies.empty() || !target) {
    enemies.clear();
    for (HumanoidAi* h : engine().findObjectsOfType<HumanoidAi>()) enemies.emplace_back(h);
    if (!enemies.empty()) target = &enemies.front()->object();
  }
  sp::SceneObject* t = target.get();
  if (t && t->activeInHierarchy()) {
    if (obj) obj->setActive(true);
    transform().lookAt(t->transform().position());
    return;
  }
  target = nullptr;
  if (obj) obj->setActive(false);
}
