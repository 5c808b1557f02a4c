#include "career/constants.h"

#include "platform/core/engine.h"

std::string GlobalStringsContainer::RATEUS() {
  return sp::engine().settings().getString("store.rateUsAddress", kDefaultRateUs);
}

std::string GlobalStringsContainer::MOREAPPS() {
  return sp::engine().settings().getString("store.moreAppsAddress", kDefaultMoreApps);
}
