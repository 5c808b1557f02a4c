#include "menus/turntables/character_selection.h"

#include <algorithm>

#include "career/game_data_handler.h"
#include "menus/main/menu_lookups.h"
#include "platform/core/resources.h"

void CharacterSelection::onEnabled() {
  if (!characterInitilized) {
    characterInitilized = true;
    LoadALLCharacters();
  }
  selectorEnabled();
}

void CharacterSelection::onDisabled() {
  ResetALLCharacters();
}

void CharacterSelection::selectorEnabled() {
  ResetALLCharacters();
  TurnOnCharacterAccordingly();
  SetUIAccording();
  FillDescriptionAccording();
}

void CharacterSelection::CacheCharacter(sp::SceneObject& temp) {
  temp.setActive(false);
  characters.push_back(&temp);
}

int CharacterSelection::browsable() const {
  int loaded = static_cast<int>(characters.size());
  if (totalNoOfCharacter > loaded) return loaded;
  return totalNoOfCharacter;
}

void CharacterSelection::TurnOnCharacterAccordingly() {
  if (currentCharacter >= 0 && currentCharacter < static_cast<int>(characters.size()) &&
      characters[currentCharacter])
    characters[currentCharacter]->setActive(true);
}

void CharacterSelection::ResetALLCharacters() {
  for (auto& c : characters)
    if (c) c->setActive(false);
}

void CharacterSelection::OnNextClick() {
  int n = browsable();
  if (n <= 0) return;
  currentCharacter = currentCharacter >= n - 1 ? 0 : currentCharacter + 1;
  selectorEnabled();
}

void CharacterSelection::OnPreviousClick() {
  int n = browsable();
  if (n <= 0) return;
  currentCharacter = currentCharacter <= 0 ? n - 1 : currentCharacter - 1;
  selectorEnabled();
}

void CharacterSelection::UpdateUI(bool locked, int priceValue) {
  if (price) price->setText(std::to_string(priceValue) + " COINS");
  if (price) price->object().setActive(locked);
  if (buyButton) buyButton->setActive(locked);
  if (priceObj) priceObj->setActive(locked);
  if (selectButton) selectButton->setActive(!locked);
}

void BikeSelection::LoadALLCharacters() {
  sp::SceneObject* parent = parentObj ? parentObj.get() : &object();
  for (const sp::TemplateRef& t : sp::resources::loadAll(kFolder)) {
    sp::SceneObject& model =
        engine().instantiate(t, sp::Vec3(0.f), sp::Quat(1.f, 0.f, 0.f, 0.f), parent);
    model.transform().setLocalPosition(sp::Vec3(0.f));
    model.transform().setLocalRotation(sp::Quat(1.f, 0.f, 0.f, 0.f));
    CacheCharacter(model);
  }
  if (totalNoOfCharacter > static_cast<int>(characters.size()))
    sp::log::warn(toString(), ": ", totalNoOfCharacter, " bikes asked for, ", characters.size(),
                  " loaded; browsing keeps to the loaded ones");
}

void BikeSelection::SetUIAccording() {
  if (currentCharacter >= 0 && currentCharacter < static_cast<int>(bikeModels.size()))
    bikeModel = bikeModels[currentCharacter];
  UpdateUI(bikeModel.isLocked, bikeModel.price);
}

void BikeSelection::FillDescriptionAccording() {
  if (accelerationFillImage) accelerationFillImage->setFillAmount(bikeModel.acceleration);
  if (brakingPowerFillImage) brakingPowerFillImage->setFillAmount(bikeModel.brakingPower);
  if (topSpeedFillImage) topSpeedFillImage->setFillAmount(bikeModel.topSpeed);
  if (handlingFillImage) handlingFillImage->setFillAmount(bikeModel.handling);
}

void BikeSelection::UnlockBike() {
  bikeModel.isLocked = false;
  if (currentCharacter >= 0 && currentCharacter < static_cast<int>(bikeModels.size()))
    bikeModels[currentCharacter].isLocked = false;
  UpdateUI(bikeModel.isLocked, bikeModel.price);
}

void BikeSelection::BuyBike() {
  if (!bikeModel.isLocked) return;
  sp::Ref<BikeSelection> self(this);
  if (!menu::payCoins(bikeModel.price, [self] {
        if (self) self->UpdateALLRobots();
      }))
    return;
  UnlockBike();
  if (!GameDataHandler::keepBikeUnlocks(bikeModels))
    sp::log::warn(toString(), ": the bike stays unlocked for this visit only");
}

void BikeSelection::UpdateALLRobots() {
  SetUIAccording();
  FillDescriptionAccording();
}
