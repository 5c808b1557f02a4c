#pragma once
// A simpler selector that loads its models from a resource folder: one shown at a time, with
// buy or select controls. The bike screen is the one in the game.
#include <vector>

#include "career/game_data.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CharacterSelection : public sp::Component {
 public:
  bool characterInitilized = false;
  std::vector<sp::Ref<sp::SceneObject>> characters;
  int totalNoOfCharacter = 3;
  int currentCharacter = 0;
  sp::Ref<sp::SceneObject> buyButton{"buyButton"};
  sp::Ref<sp::SceneObject> selectButton{"selectButton"};
  sp::Ref<sp::SceneObject> priceObj{"priceObj"};
  sp::Ref<sp::Text> price{"price"};
  sp::Ref<sp::SceneObject> parentObj{"parentObj"};

  void OnNextClick();
  void OnPreviousClick();
  void UpdateUI(bool locked, int price);

  void onEnabled() override;
  void onDisabled() override;

 protected:
  virtual void selectorEnabled();
  virtual void CacheCharacter(sp::SceneObject& temp);
  virtual void TurnOnCharacterAccordingly();
  virtual void SetUIAccording() = 0;
  virtual void FillDescriptionAccording() = 0;
  virtual void ResetALLCharacters();
  virtual void OnBuy() = 0;
  virtual void OnSelect() = 0;
  virtual void LoadALLCharacters() = 0;

  // The number of models there are to browse (the designer count held to the loaded ones).
  int browsable() const;
};

class BikeSelection : public CharacterSelection {
  SP_COMPONENT(BikeSelection)
 public:
  static constexpr const char* kFolder = "Shop/Bikes";

  BikeModel bikeModel;
  // One record per bike; the shown bike's becomes `bikeModel`.
  std::vector<BikeModel> bikeModels;
  sp::Ref<sp::Image> accelerationFillImage{"accelerationFillImage"};
  sp::Ref<sp::Image> brakingPowerFillImage{"brakingPowerFillImage"};
  sp::Ref<sp::Image> topSpeedFillImage{"topSpeedFillImage"};
  sp::Ref<sp::Image> handlingFillImage{"handlingFillImage"};

  // Unlocks the shown bike without paying (for this visit only).
  void UnlockBike();
  // BUY: pays the bike's price in COINS and keeps it unlocked in the secondary records; short
  // of coins, the shop.
  void BuyBike();
  void UpdateALLRobots();

 protected:
  void SetUIAccording() override;
  void FillDescriptionAccording() override;
  void OnBuy() override { BuyBike(); }
  void OnSelect() override {}
  void LoadALLCharacters() override;
};
