#include "career/prefs_mgr.h"

#include "career/constants.h"
#include "platform/core/engine.h"

int PrefsMgr::COINS() {
  return sp::prefs().getInt(GlobalStringsContainer::COINSPREF, 0);
}
void PrefsMgr::COINS(int value) {
  sp::prefs().setInt(GlobalStringsContainer::COINSPREF, value);
  sp::prefs().save();
}
int PrefsMgr::GEMS() {
  return sp::prefs().getInt(GlobalStringsContainer::GEMSPREF, 0);
}
void PrefsMgr::GEMS(int value) {
  sp::prefs().setInt(GlobalStringsContainer::GEMSPREF, value);
  sp::prefs().save();
}
