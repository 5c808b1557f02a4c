#pragma once
// One turntable of the character screen: the menu has one for cars and one for robots. It
// shows one item at a time, turning, frames taller items, unlocks with coins or videos, and
// writes the browsed index into the root's level details.
#include <string>
#include <vector>

#include "menus/turntables/yelk_item.h"
#include "platform/core/engine.h"
#include "platform/gfx/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class MainUIHandler;
class YelkSelectorEditor;
class YelkSelectorGameManager;

class YelkSelectorManager : public sp::Component {
  SP_COMPONENT(YelkSelectorManager)
 public:
  bool isRobotSelection = false;
  bool isCarSelection = false;
  std::vector<sp::Ref<sp::SceneObject>> Items;
  int IndexSelected = 0;
  sp::Ref<YelkItem> current{"current"};
  sp::Ref<YelkSelectorEditor> circleS{"circleS"};
  sp::Ref<sp::Camera> cam{"cam"};
  sp::Vec3 InitialPosCam{0.f};
  bool FrameCamera = false;
  bool RotateItem = true;
  sp::Vec3 RotationVector{0.f, 1.f, 0.f};
  float RotationItem = 2.f;
  ActionOnCLick Onclick = ActionOnCLick::ChangeMaterial;
  std::string AnimToPlay;
  sp::Ref<YelkSelectorGameManager> GlobalVariables{"GlobalVariables"};
  sp::Ref<sp::SceneObject> selectorMenu{"selectorMenu"};
  sp::Ref<sp::SceneObject> selectionEndMenu{"selectionEndMenu"};
  sp::Ref<sp::Button> unlockByCoinsButton{"unlockByCoinsButton"};
  sp::Ref<sp::Text> buyButtonPriceText{"buyButtonPriceText"};
  sp::Ref<sp::SceneObject> watchVideoButton{"watchVideoButton"};
  sp::Ref<sp::SceneObject> normalSelectButton{"normalSelectButton"};
  sp::Ref<sp::SceneObject> lockSprite{"lockSprite"};
  sp::Ref<sp::Text> ItemData{"ItemData"};
  sp::Ref<MainUIHandler> mainUI{"mainUI"};
  float distance = 0.f;
  bool pressed = false;
  int angle = 0;
  int FirstItem = 1;

  static constexpr const char* kBonusItemKey = "The Avenger2";

  void Pressed(bool next);
  void UnlockItem();
  void Carunlockbywatchingvideo();
  void Robotunlockbywatchingvideo();
  void OncompleteRewardVideo();
  void UnlockItemAtIndex(int itemToUnlockIndex);
  void nextScreenButtonPressed();
  void backMenuButtonPressed();
  void Select();
  void backToSelection();
  void skinChangeButtonPressed();
  void watchVideoButtonPressed();
  void GetCoins250();
  void Action();
  bool isLocked() const;
  void InitItems();
  void UpdateValues();

  // The last unlocked index this turntable showed (written back when it closes on a locked
  // item).
  int lastUnlockedIndex() const { return lastUnlocked_; }

  void onCreate() override;
  void onStart() override;
  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;

 private:
  YelkItem* itemAt(int index) const;
  void unlock(YelkItem& item);
  void writeIndex(int index);
  // The catalog key of item k (the items stand in catalog order), "" past the catalog.
  std::string catalogKey(int k) const;
  bool ownedInCatalog(int k) const;
  // Locks from the item's own key or the saved game state, whichever owns it; each store
  // learns what the other knows.
  void refreshLocks();
  // Shows item i alone as the current one.
  void showIndex(int i);
  void buyInCatalog(int k);
  float heightOf(YelkItem* item) const;
  int lastUnlocked_ = 0;
  bool started_ = false;
};
