#include "menus/turntables/yelk_selector_manager.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "career/global_game_manager.h"
#include "menus/main/main_ui_handler.h"
#include "menus/main/menu_lookups.h"
#include "menus/turntables/turntable_geometry.h"
#include "menus/turntables/yelk_selector_editor.h"
#include "menus/turntables/yelk_selector_game_manager.h"
#include "platform/input/input.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"
#include "services/reward_handler.h"

namespace {
void setButtonShown(const sp::Ref<sp::Button>& b, bool on) {
  if (b) b->object().setActive(on);
}
}  // namespace

YelkItem* YelkSelectorManager::itemAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Items.size()) || !Items[index]) return nullptr;
  return Items[index]->getComponent<YelkItem>();
}

void YelkSelectorManager::InitItems() {
  circleS = getComponent<YelkSelectorEditor>();
}

void YelkSelectorManager::onCreate() {
  // The item list exists from creation, so a daily reward can unlock before the first show.
  Items.clear();
  for (auto& child : object().children()) Items.push_back(child.get());
}

void YelkSelectorManager::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &YelkSelectorManager::OncompleteRewardVideo);
  if (!started_) return;
  // A car bought or chosen in the garage since the last show is owned and shown here.
  refreshLocks();
  if (GlobalGameManager* root = GlobalGameManager::Instance())
    showIndex(isRobotSelection ? root->GetCurrentRobotIndex() : root->GetCurrentCarIndex());
}

std::string YelkSelectorManager::catalogKey(int k) const {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return "";
  if (isRobotSelection && root->robotFactory)
    if (auto m = root->robotFactory->getCarModelByIndex(k)) return m->key();
  if (isCarSelection && root->carFactory)
    if (auto m = root->carFactory->getCarModelByIndex(k)) return m->key();
  return "";
}

bool YelkSelectorManager::ownedInCatalog(int k) const {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return false;
  if (isRobotSelection && root->robotFactory)
    if (auto m = root->robotFactory->getCarModelByIndex(k)) return m->getIfBought();
  if (isCarSelection && root->carFactory)
    if (auto m = root->carFactory->getCarModelByIndex(k)) return m->getIfBought();
  return false;
}

void YelkSelectorManager::refreshLocks() {
  sp::Prefs& prefs = sp::prefs();
  for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
    YelkItem* item = itemAt(i);
    if (!item) continue;
    const bool byKey = prefs.hasKey(item->objectName);
    const bool byState = ownedInCatalog(i);
    item->Locked = !byKey && !byState;
    if (byState && !byKey) prefs.setInt(item->objectName, 1);
    if (byKey && !byState) buyInCatalog(i);
  }
  prefs.save();
  UpdateValues();
}

void YelkSelectorManager::showIndex(int i) {
  if (i < 0 || i >= static_cast<int>(Items.size()) || i == IndexSelected) return;
  if (current) current->object().setActive(false);
  IndexSelected = i;
  UpdateValues();
  if (current) current->object().setActive(true);
}

void YelkSelectorManager::buyInCatalog(int k) {
  const std::string key = catalogKey(k);
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (key.empty() || !root) return;
  try {
    if (isRobotSelection && root->robotFactory) root->robotFactory->buyThisCar(key);
    if (isCarSelection && root->carFactory) root->carFactory->buyThisCar(key);
  } catch (const std::exception& e) {
    sp::log::warn(toString(), ": ", key, " not recorded as owned: ", e.what());
  }
}

void YelkSelectorManager::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this,
                                                    &YelkSelectorManager::OncompleteRewardVideo);
  // Closing on a locked item must not leave it as the level's choice.
  if (started_ && isLocked()) writeIndex(lastUnlocked_);
}

void YelkSelectorManager::onStart() {
  InitItems();
  const int count = static_cast<int>(Items.size());
  if (count > 0) angle = 360 / count;
  if (circleS) distance = circleS->Radius * 0.5f;
  UpdateValues();
  pressed = false;
  if (circleS) {
    cam = circleS->MenuCamera;
    circleS->setEnabled(false);
  }
  if (cam) InitialPosCam = cam->transform().position();

  sp::Prefs& prefs = sp::prefs();
  if (YelkItem* first = itemAt(0)) {
    prefs.setInt(first->objectName, 1);
    prefs.save();
  }
  for (int i = 1; i < count; ++i)
    if (Items[i]) Items[i]->setActive(false);
  IndexSelected = 0;
  refreshLocks();

  if (prefs.getInt(MainUIHandler::kBonus, 0) == 1) {
    if (YelkItem* bonus = itemAt(1)) {
      prefs.setInt(MainUIHandler::kBonus, 2);
      bonus->Locked = false;
      prefs.setInt(kBonusItemKey, 1);
      // The item's own key too, so it is still unlocked at the next start.
      prefs.setInt(bonus->objectName, 1);
      prefs.save();
      buyInCatalog(1);
      // The bonus car alone on the turntable, and the level's choice.
      showIndex(1);
      writeIndex(1);
    } else {
      sp::log::warn(toString(), ": no item 1 to hand the bonus out");
    }
  } else if (GlobalGameManager* root = GlobalGameManager::Instance()) {
    // Opens on the car and robot the level would get (the garage's equipped ones).
    const int chosen = isRobotSelection ? root->GetCurrentRobotIndex() : root->GetCurrentCarIndex();
    if (YelkItem* item = itemAt(chosen); item && !item->Locked) showIndex(chosen);
  }
  if (unlockByCoinsButton) unlockByCoinsButton->addListener([this] { UnlockItem(); });
  started_ = true;
}

void YelkSelectorManager::UpdateValues() {
  pressed = true;
  const int count = static_cast<int>(Items.size());
  if (IndexSelected >= count) IndexSelected = 0;
  if (IndexSelected < 0) IndexSelected = std::max(0, count - 1);
  current = itemAt(IndexSelected);
  if (!current) return;
  const bool locked = current->Locked;
  if (!locked) lastUnlocked_ = IndexSelected;
  setButtonShown(unlockByCoinsButton, locked);
  menu::setActive(watchVideoButton, locked);
  menu::setActive(lockSprite, locked);
  menu::setActive(normalSelectButton, !locked);
  if (buyButtonPriceText) buyButtonPriceText->setText(std::to_string(current->price) + " COINS");
  Reward_Handler* shared = Reward_Handler::instance();
  if (locked && shared) {
    std::string text = std::to_string(current->videoWatched) + "/" +
                       std::to_string(current->VideoRequired) + " Unlock";
    sp::Ref<sp::Text>& label = isRobotSelection ? shared->RobotAdText : shared->CarAdText;
    if (label) label->setText(text);
  }
  if (shared) {
    setButtonShown(shared->RobotAdButton, false);
    setButtonShown(shared->CarAdButton, false);
  }
}

void YelkSelectorManager::writeIndex(int index) {
  GlobalGameManager* root = GlobalGameManager::Instance();
  if (!root) return;
  if (isRobotSelection) root->SetCurrentRobotIndex(index);
  if (isCarSelection) root->SetCurrentCarIndex(index);
}

void YelkSelectorManager::Pressed(bool next) {
  if (current) current->object().setActive(false);
  IndexSelected += next ? 1 : -1;
  UpdateValues();
  if (current) current->object().setActive(true);
  // Written even for a locked item: browsing shows what the level would get.
  writeIndex(IndexSelected);
  menu::effect(&SoundManager::buttonSound);
}

void YelkSelectorManager::unlock(YelkItem& item) {
  item.Locked = false;
  sp::prefs().setInt(item.objectName, 1);
  sp::prefs().save();
  // Owned in the garage too.
  for (int i = 0; i < static_cast<int>(Items.size()); ++i)
    if (itemAt(i) == &item) buyInCatalog(i);
}

void YelkSelectorManager::UnlockItem() {
  if (!current) return;
  // Short of coins: the shop, and back to this item with its buttons as the balance allows.
  sp::Ref<YelkSelectorManager> self(this);
  if (!menu::payCoins(current->price, [self] {
        if (self) self->UpdateValues();
      }))
    return;
  unlock(*current);
  UpdateValues();
}

void YelkSelectorManager::Carunlockbywatchingvideo() {
  current = itemAt(IndexSelected);
  reward_codes::request(reward_codes::kCarVideoUnlock);
  CustomAdsManager::ShowRewardedVideo();
}

void YelkSelectorManager::Robotunlockbywatchingvideo() {
  current = itemAt(IndexSelected);
  reward_codes::request(reward_codes::kRobotVideoUnlock);
  CustomAdsManager::ShowRewardedVideo();
}

void YelkSelectorManager::OncompleteRewardVideo() {
  // Each turntable counts only its own kind of video.
  const int mine =
      isRobotSelection ? reward_codes::kRobotVideoUnlock : reward_codes::kCarVideoUnlock;
  if (reward_codes::isMine(mine)) {
    if (current) current->videoWatched += 1;
    current = itemAt(IndexSelected);
    UpdateValues();
    if (current && current->videoWatched >= current->VideoRequired) {
      unlock(*current);
      UpdateValues();
    }
  } else if (reward_codes::isMine(reward_codes::kTurntableItem) && current) {
    unlock(*current);
    UpdateValues();
  }
}

void YelkSelectorManager::UnlockItemAtIndex(int itemToUnlockIndex) {
  YelkItem* item = itemAt(itemToUnlockIndex);
  if (!item) {
    sp::log::warn(toString(), ": no item ", itemToUnlockIndex, " to unlock (", Items.size(),
                  " items)");
    return;
  }
  IndexSelected = itemToUnlockIndex;
  unlock(*item);
}

void YelkSelectorManager::nextScreenButtonPressed() {
  // A locked car or robot is not played for free.
  for (YelkSelectorManager* t : engine().findObjectsOfType<YelkSelectorManager>(true))
    if (t->started_ && t->isLocked()) {
      sp::log::info(toString(), ": NEXT waits while ", t->toString(), " shows a locked item");
      return;
    }
  if (mainUI) mainUI->cspNextButtonPressed(0, "");
}

void YelkSelectorManager::backMenuButtonPressed() {
  if (mainUI) mainUI->showMainMenuPanel();
}

void YelkSelectorManager::Select() {
  if (!current || isLocked()) return;
  // The garage and the main plate show the same choice.
  if (GlobalGameManager* root = GlobalGameManager::Instance(); root && root->gameStateController) {
    const std::string index = std::to_string(IndexSelected);
    try {
      if (isRobotSelection) root->stateController().setEquippedRobot(index);
      if (isCarSelection) root->stateController().setEquippedCar(index);
    } catch (const std::exception& e) {
      sp::log::warn(toString(), ": choice not equipped: ", e.what());
    }
    writeIndex(IndexSelected);
  }
  if (GlobalVariables) {
    GlobalVariables->ItemSelected = current;
    GlobalVariables->SelectedCharacter(*current);
  }
  menu::setActive(selectorMenu, false);
  menu::setActive(selectionEndMenu, true);
  object().setActive(false);
}

void YelkSelectorManager::backToSelection() {
  object().setActive(true);
  menu::setActive(selectorMenu, true);
  menu::setActive(selectionEndMenu, false);
  if (GlobalVariables) GlobalVariables->destroyCurrentlySelectedItem();
}

void YelkSelectorManager::skinChangeButtonPressed() {
  if (current) current->SetNewMaterial(true);
}

void YelkSelectorManager::watchVideoButtonPressed() {
  menu::effect(&SoundManager::buttonSound);
}

void YelkSelectorManager::GetCoins250() {
  GlobalGameManager::root().AddToCoins(250);
}

void YelkSelectorManager::Action() {
  if (Onclick == ActionOnCLick::SelectSelected) {
    Select();
    return;
  }
  if (current) current->doActionOnClick(Onclick, AnimToPlay);
}

bool YelkSelectorManager::isLocked() const {
  return current && current->Locked;
}

float YelkSelectorManager::heightOf(YelkItem* item) const {
  return item ? item->BoundingBox().y : 0.f;
}

void YelkSelectorManager::onUpdate() {
  sp::Input& in = sp::input();
  if (in.keyDown(sp::Key::LeftArrow) || in.keyDown(sp::Key::DownArrow)) Pressed(false);
  if (in.keyDown(sp::Key::RightArrow) || in.keyDown(sp::Key::UpArrow)) Pressed(true);
  const float dt = sp::time().deltaTime();
  if (RotateItem && current && current->ItemMesh()) {
    sp::Vec3 centre =
        turntable::meshCentre(current->object()).value_or(current->transform().position());
    turntable::turnAbout(current->transform(), centre, RotationVector, RotationItem * dt * 10.f);
  }
  if (FrameCamera && cam) {
    sp::Vec3 target = InitialPosCam;
    target.x = InitialPosCam.x + 1.5f * (heightOf(current.get()) - heightOf(itemAt(0)));
    sp::Transform& t = cam->transform();
    t.setPosition(glm::mix(t.position(), target, std::min(1.f, dt * 5.f)));
  }
}
