#include "foundation/level_link.h"

namespace {
sp::PerEngine<LevelLink> links;
}

LevelLink& levelLink() {
  return links.get();
}

LevelPort* level() {
  LevelLink& l = links.get();
  return l.levelOwner ? l.levelPort : nullptr;
}

PlayerPort* player() {
  LevelLink& l = links.get();
  return l.playerOwner ? l.playerPort : nullptr;
}

sp::Transform* currentPlayerForm() {
  PlayerPort* p = player();
  return p ? p->currentForm() : nullptr;
}

namespace {
FlyingFormTest& flyingFormTest() {
  static FlyingFormTest test = nullptr;
  return test;
}
}  // namespace

bool isFlyingForm(const sp::SceneObject& form) {
  FlyingFormTest test = flyingFormTest();
  return test && test(form);
}

bool setFlyingFormTest(FlyingFormTest test) {
  flyingFormTest() = test;
  return true;
}
