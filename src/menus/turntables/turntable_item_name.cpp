#include "menus/turntables/turntable_item_name.h"

#include "career/global_game_manager.h"
#include "menus/turntables/yelk_item.h"
#include "menus/turntables/yelk_selector_manager.h"

std::string TurntableItemName::nameOf(bool robot, int index, const std::string& key) {
  if (key == YelkSelectorManager::kBonusItemKey) return key;
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (root && robot && root->robotFactory)
    if (auto m = root->robotFactory->getCarModelByIndex(index)) return m->displayName();
  if (root && !robot && root->carFactory)
    if (auto m = root->carFactory->getCarModelByIndex(index)) return m->displayName();
  return key;
}

void TurntableItemName::onUpdate() {
  YelkSelectorManager* t = turntable.get();
  sp::Text* text = label.get();
  if (!t || !text) return;
  YelkItem* item = t->current.get();
  std::string name;
  if (item) {
    name = nameOf(t->isRobotSelection, t->IndexSelected, item->objectName);
    if (item->Locked) name += "  <color=#ff6a5a>LOCKED</color>";
  }
  if (name == shown_) return;
  shown_ = name;
  text->setText(name);
}
