#include "career/front_end_seams.h"

#include "platform/core/engine.h"

namespace {
struct Hook {
  std::function<void()> fn;
  sp::LifePtr owner;
  void run() const {
    if (fn && owner && owner->alive) fn();
  }
};
struct Hooks {
  Hook cashSound;
  Hook currencyBar;
};
sp::PerEngine<Hooks> hooks;

void assign(Hook& hook, std::function<void()> fn, const sp::Tracked* owner) {
  hook.fn = std::move(fn);
  hook.owner = owner ? owner->life() : nullptr;
}
}  // namespace

void playCashSound() {
  hooks->cashSound.run();
}
void refreshCurrencyBar() {
  hooks->currencyBar.run();
}
void setCashSoundPlayer(std::function<void()> player, const sp::Tracked* owner) {
  assign(hooks->cashSound, std::move(player), owner);
}
void setCurrencyBarRefresher(std::function<void()> refresher, const sp::Tracked* owner) {
  assign(hooks->currencyBar, std::move(refresher), owner);
}
