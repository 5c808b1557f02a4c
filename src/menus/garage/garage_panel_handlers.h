#pragma once
// The garage menu's two browsing panels: the car garage and the robot hangar. Each steps
// through the catalog, shows the item on its plate and its stats on the dials, and buys,
// equips or goes on.
#include <memory>
#include <vector>

#include "menus/main/ui_panel_interfaces.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CarModelController;
class RobotModelController;

// What both panels hold.
class GaragePanelFields : public sp::Component,
                          public IUIPanelInterface,
                          public IUIPanelAndButtonInterface {
 public:
  int currentBikeIndex = 0;
  sp::Ref<sp::SceneObject> lockedImage{"lockedImage"};
  sp::Ref<sp::SceneObject> selectedImage{"selectedImage"};
  sp::Ref<sp::SceneObject> selectButton{"selectButton"};
  sp::Ref<sp::SceneObject> buyButton{"buyButton"};
  std::vector<sp::Ref<sp::SceneObject>> allVideoAdButton;
  sp::Ref<sp::Text> carPrice{"carPrice"};

  void equipButtonPressed() override {}

 protected:
  void showVideoButtons();
  // Hides offer i and starts a random gift; an index past the offers is logged and skipped.
  void giftOffer(int btnIndex);
  // Lock, buy and select controls and the label for an item.
  void showControls(bool owned, bool selected, int price);
};

class GaragePanelHandlerCars : public GaragePanelFields {
  SP_COMPONENT(GaragePanelHandlerCars)
 public:
  std::shared_ptr<CarModelController> currentBikeModel;

  void panelEnabled() override;
  void navigationButotnClicked(int incrementalNumber);
  void buyButtonPressed() override;
  void selectButtonPressed() override;
  void nextButtonPressed() override;
  void videoAdButtonPressed(int btnIndex);
  void setApproproateButton();
  void selectCarPressed();
};

class GaragePanelHandlerRobots : public GaragePanelFields {
  SP_COMPONENT(GaragePanelHandlerRobots)
 public:
  std::shared_ptr<RobotModelController> currentBikeModel;

  void panelEnabled() override;
  void navigationButotnClicked(int incrementalNumber);
  void buyButtonPressed() override;
  void selectButtonPressed() override;
  void nextButtonPressed() override;
  void videoAdButtonPressed(int btnIndex);
  void setApproproateButton();

 private:
  // The robot the "GOOD JOB!" notice of the running video offer named, and whether an answer
  // to that notice already unlocked it.
  std::string offeredKey_;
  bool offerAnswered_ = true;
};

// A holder of a garage list cell's images.
class GaragePanelBikeCell : public sp::Component {
  SP_COMPONENT(GaragePanelBikeCell)
 public:
  sp::Ref<sp::Image> bgImage{"bgImage"};
  sp::Ref<sp::Image> selectedSprite{"selectedSprite"};
  sp::Ref<sp::Image> lockedIconSprite{"lockedIconSprite"};
};
