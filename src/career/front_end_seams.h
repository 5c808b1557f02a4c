#pragma once
// The two front-end calls the economy makes: the cash sound of every coin change and the
// refresh of the currency bar after a nitro change. The front end connects them when its
// managers exist (the sound manager when it registers, the currency display when it is shown);
// until then the calls do nothing and the balances still change and save.
#include <functional>

#include "platform/core/life.h"

// Plays the cash sound through the connected sound manager, if any.
void playCashSound();
// Refreshes the connected currency bar, if any.
void refreshCurrencyBar();

// Connect a handler; it is dropped when `owner` is destroyed (or replaced by the next call).
// Pass an empty function to disconnect.
void setCashSoundPlayer(std::function<void()> player, const sp::Tracked* owner);
void setCurrencyBarRefresher(std::function<void()> refresher, const sp::Tracked* owner);
