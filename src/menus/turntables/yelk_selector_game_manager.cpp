#include "menus/turntables/yelk_selector_game_manager.h"

#include "menus/turntables/turntable_geometry.h"
#include "menus/turntables/yelk_item.h"

void YelkSelectorGameManager::SelectedCharacter(YelkItem& item) {
  destroyCurrentlySelectedItem();
  if (!item.look) {
    sp::log::warn(toString(), ": ", item.toString(), " has no look to copy");
    return;
  }
  sp::Vec3 at = PosInMainScreen ? PosInMainScreen->position() : transform().position();
  sp::Quat rot = PosInMainScreen ? PosInMainScreen->rotation() : transform().rotation();
  sp::SceneObject& copy = engine().instantiate(item.look, at, rot, &object());
  copy_ = &copy;
  if (auto centre = turntable::meshCentre(copy); centre && *centre != at)
    copy.transform().setPosition(copy.transform().position() + (at - *centre));
}

void YelkSelectorGameManager::destroyCurrentlySelectedItem() {
  if (copy_) sp::destroy(*copy_);
  copy_ = nullptr;
}

void YelkSelectorGameManager::Children(bool state) {
  for (auto& child : object().children()) child->setActive(state);
}

void YelkSelectorGameManager::onUpdate() {
  if (!TurnTable || !copy_) return;
  sp::Vec3 centre = turntable::meshCentre(*copy_).value_or(copy_->transform().position());
  turntable::turnAbout(copy_->transform(), centre, {0.f, 1.f, 0.f},
                       Speed * sp::time().deltaTime() * 10.f);
}
