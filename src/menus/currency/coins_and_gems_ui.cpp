#include "menus/currency/coins_and_gems_ui.h"

#include "career/global_game_manager.h"
#include "menus/currency/add_currency_buttons.h"
#include "platform/tween/targets.h"

namespace {
struct CoinsAndGemsUiState {
  sp::Ref<CoinsAndGemsUI> instance;
  int tempCoins = 0;
};
sp::PerEngine<CoinsAndGemsUiState> coinsAndGemsUiState;
}  // namespace

CoinsAndGemsUI* CoinsAndGemsUI::instance() {
  return coinsAndGemsUiState->instance.get();
}

int& CoinsAndGemsUI::tempCoins() {
  return coinsAndGemsUiState->tempCoins;
}

void CoinsAndGemsUI::onStart() {
  if (!coinsAndGemsUiState->instance) coinsAndGemsUiState->instance = this;
  coinsAndGemsUiState->tempCoins = 0;
}

void CoinsAndGemsUI::onEnabled() {
  AddCoinsButton::VideoAdShownEvent().add(this, &CoinsAndGemsUI::UpdateCoinsUI);
  AddGemsButton::VideoAdShownEvent().add(this, &CoinsAndGemsUI::UpdateGemsUI);
  Pickup::PickupTriggeredEvent().add(this, &CoinsAndGemsUI::UpdateCurrencyBasedOnPickup);
  RefreshCoinGerms();
}

void CoinsAndGemsUI::onDisabled() {
  AddCoinsButton::VideoAdShownEvent().remove(this, &CoinsAndGemsUI::UpdateCoinsUI);
  AddGemsButton::VideoAdShownEvent().remove(this, &CoinsAndGemsUI::UpdateGemsUI);
  Pickup::PickupTriggeredEvent().remove(this, &CoinsAndGemsUI::UpdateCurrencyBasedOnPickup);
}

void CoinsAndGemsUI::show(Counter& c, sp::Ref<sp::Text>& label, int value) {
  c.tween.kill();
  c.target = value;
  if (label) label->setText(std::to_string(value));
}

void CoinsAndGemsUI::RefreshCoinGerms() {
  GlobalGameManager& root = GlobalGameManager::root();
  show(coins_, coinsText, root.GetCurrentCoins());
  show(gems_, gemsText, root.GetTotalGems());
}

void CoinsAndGemsUI::count(Counter& c, sp::Text& label, int delta) {
  // The count starts where the previous one was heading: the label never has to be read back
  // (mid-count it holds scrambled digits).
  long long from = c.target;
  c.target += delta;
  c.tween.kill();
  c.tween = sp::tween::countTo(label, from, c.target, kCountSeconds, true);
}

void CoinsAndGemsUI::UpdateCoinsUI(int coinsToAdd) {
  count(coins_, *coinsText, coinsToAdd);
  GlobalGameManager::root().AddToCoins(coinsToAdd);
}

void CoinsAndGemsUI::UpdateGemsUI(int gemsToAdd) {
  count(gems_, *gemsText, gemsToAdd);
  GlobalGameManager::root().AddToGems(gemsToAdd);
}

void CoinsAndGemsUI::UpdateCurrencyBasedOnPickup(PickupType pickupType, Pickup*) {
  switch (pickupType) {
    case PickupType::DIAMOND:
      UpdateGemsUI(50);
      break;
    case PickupType::COIN:
      UpdateCoinsUI(500);
      coinsAndGemsUiState->tempCoins += 500;
      break;
    default:
      break;
  }
}
