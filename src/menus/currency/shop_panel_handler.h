#pragma once
// The shop panel that opens when money is short: its video offers pay into the balance of the
// screen that sent the player, X returns to that screen, done and no-thanks close it, the
// double offer starts a gift.
#include <functional>

#include "menus/main/ui_panel_interfaces.h"
#include "platform/core/engine.h"
#include "platform/ui/text.h"

// Who opened the shop.
struct ShopVisit {
  // The coin offer pays the game state's cash (garage, arena) instead of the coins file.
  bool paysCash = false;
  // Done and no-thanks return to the sender too (the arena list), not to the main panel.
  bool doneReturns = false;
  // Shows the sender as it was (plate, title, buttons); none: it stayed under the shop.
  std::function<void()> returnTo;
};

class ShopPanelHandler : public sp::Component, public IUIPanelInterface {
  SP_COMPONENT(ShopPanelHandler)
 public:
  sp::Ref<sp::Text> contentText{"contentText"};
  sp::Ref<sp::Text> coinOfferText{"coinOfferText"};

  // Shows the shop for this visit; the title bar reads "Shop" until it closes.
  void open(ShopVisit visit);
  bool paysCash() const { return visit_.paysCash; }

  void panelEnabled() override;
  void doneButtonPressed();
  void noThanksButtonPressed();
  void doubleOrNothingButtonPressed();
  // X: back where the player came from.
  void closeButtonPressed();
  void coinVideoPressed();
  void gemVideoPressed();
  void OncompleteRewardVideo();

  void onCreate() override;
  void onDestroy() override;

  static constexpr int kCoinReward = 500;
  static constexpr int kGemReward = 50;

 private:
  void close(bool toSender);
  ShopVisit visit_;
  // Where a coin video asked for from this visit pays, kept past the shop's closing.
  bool pendingCash_ = false;
  std::string titleBefore_;
  bool backShownBefore_ = false;
  bool statsShownBefore_ = false;
};
