#include "audio/play_button_click_sound.h"

#include "audio/sound_manager.h"
#include "platform/ui/button.h"

void PlayButtonClickSound::onStart() {
  auto* button = getComponent<sp::Button>();
  if (!button) {
    sp::log::warn(toString(), ": no button on this object to give a click sound");
    return;
  }
  button->addListener([] {
    // Silent when no sound manager is around (a scene run on its own).
    if (SoundManager* sound = SoundManager::Instance()) sound->EffectsSounds(sound->buttonSound);
  });
}
