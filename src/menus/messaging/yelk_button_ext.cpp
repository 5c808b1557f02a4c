#include "menus/messaging/yelk_button_ext.h"

#include "audio/global_sound_manager.h"

bool YelkButtonExt::click() {
  if (!sp::Button::click()) return false;
  if (btnSound) playClickSound();
  return true;
}

void YelkButtonExt::playClickSound() {
  if (GlobalSoundManager* sound = GlobalSoundManager::Instance()) sound->playThisEffect(btnSound);
}
