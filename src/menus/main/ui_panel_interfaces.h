#pragma once
// The two interfaces of the garage menu's panels: the switch-on step, and the bottom bar's buy,
// select, next and equip buttons reaching the showing panel.

class IUIPanelInterface {
 public:
  virtual ~IUIPanelInterface() = default;
  virtual void panelEnabled() = 0;
};

class IUIPanelAndButtonInterface {
 public:
  virtual ~IUIPanelAndButtonInterface() = default;
  virtual void buyButtonPressed() = 0;
  virtual void selectButtonPressed() = 0;
  virtual void nextButtonPressed() = 0;
  virtual void equipButtonPressed() = 0;
};
