#include "menus/currency/add_currency_buttons.h"

#include "career/global_game_manager.h"
#include "menus/currency/coins_and_gems_ui.h"
#include "platform/ui/button.h"
#include "services/custom_ads_manager.h"
#include "services/reward_codes.h"

namespace {
struct AddCurrencyButtonsState {
  sp::Event<int> coinsShown;
  sp::Event<int> gemsShown;
};
sp::PerEngine<AddCurrencyButtonsState> addCurrencyButtonsState;

void refreshLiveDisplay() {
  // The reward is already in the data; a display that is gone has nothing to show.
  if (CoinsAndGemsUI* ui = CoinsAndGemsUI::instance(); ui && ui->isActiveAndEnabled())
    ui->RefreshCoinGerms();
}

template <class C>
void bindOwnButton(C& c) {
  if (auto* b = c.object().template getComponent<sp::Button>())
    b->addListener([&c] { c.WatchVideo(); });
}
}  // namespace

sp::Event<int>& AddCoinsButton::VideoAdShownEvent() {
  return addCurrencyButtonsState->coinsShown;
}
sp::Event<int>& AddGemsButton::VideoAdShownEvent() {
  return addCurrencyButtonsState->gemsShown;
}

void AddCoinsButton::onStart() {
  bindOwnButton(*this);
}
void AddGemsButton::onStart() {
  bindOwnButton(*this);
}

void AddCoinsButton::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &AddCoinsButton::OncompleteRewardVideo);
}
void AddCoinsButton::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &AddCoinsButton::OncompleteRewardVideo);
}
void AddGemsButton::onEnabled() {
  CustomAdsManager::rewardedVideoCompleted().add(this, &AddGemsButton::OncompleteRewardVideo);
}
void AddGemsButton::onDisabled() {
  CustomAdsManager::rewardedVideoCompleted().remove(this, &AddGemsButton::OncompleteRewardVideo);
}

void AddCoinsButton::WatchVideo() {
  reward_codes::request(reward_codes::kCoins);
  CustomAdsManager::ShowRewardedVideo();
}
void AddGemsButton::WatchVideo() {
  reward_codes::request(reward_codes::kGems);
  CustomAdsManager::ShowRewardedVideo();
}

void AddCoinsButton::OncompleteRewardVideo() {
  if (reward_codes::isMine(reward_codes::kCoins)) GlobalGameManager::root().AddToCoins(kReward);
  refreshLiveDisplay();
}
void AddGemsButton::OncompleteRewardVideo() {
  if (reward_codes::isMine(reward_codes::kGems)) GlobalGameManager::root().AddToGems(kReward);
  refreshLiveDisplay();
}
