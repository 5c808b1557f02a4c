#include "forms/car/car_radio_script.h"

#include "audio/sound_manager.h"
#include "forms/player_manager.h"
#include "foundation/level_link.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
struct RadioEvents {
  sp::Event<> change;
  sp::Event<> disable;
};
RadioEvents& radioEvents() {
  static sp::PerEngine<RadioEvents> s;
  return s.get();
}
}  // namespace

sp::Event<>& CarRadioScript::ChangeMusicEvent() {
  return radioEvents().change;
}
sp::Event<>& CarRadioScript::DisableCarMusicEvent() {
  return radioEvents().disable;
}

void CarRadioScript::onEnabled() {
  PlayerManager::TransformedToCarEvent().add(this, &CarRadioScript::EnableMusic);
  levelLink().gameOver.add(this, &CarRadioScript::StopCarMusic);
}

void CarRadioScript::onDisabled() {
  PlayerManager::TransformedToCarEvent().remove(this, &CarRadioScript::EnableMusic);
  levelLink().gameOver.remove(this, &CarRadioScript::StopCarMusic);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayGPBGM();
}

void CarRadioScript::onStart() {
  if (sp::Button* b = changeMusicButton.get()) b->onClick.add(this, &CarRadioScript::ChangeMusic);
}

void CarRadioScript::showSong(int index) {
  if (useTextSwitching && songText && index < static_cast<int>(songNames.size()) &&
      !songNames[index].empty())
    songText->setText(songNames[index]);
  if (useImageSwitching && songImage && index < static_cast<int>(songSprites.size()) &&
      songSprites[index])
    songImage->sprite = songSprites[index];
}

void CarRadioScript::playSong(int index) {
  // A list shorter than the song count skips the missing songs instead of failing.
  if (index < 0 || index >= static_cast<int>(clipsToPlay.size()) || !clipsToPlay[index]) {
    sp::log::warn(toString(), ": no song ", index, " to play");
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayCarMusic(clipsToPlay[index]);
}

void CarRadioScript::ChangeMusic() {
  if (totalSongs <= 0) return;
  currentAudioClipIndex = (currentAudioClipIndex + 1) % totalSongs;
  showSong(currentAudioClipIndex);
  playSong(currentAudioClipIndex);
}

void CarRadioScript::EnableMusic(bool enable) {
  if (sp::SceneObject* ui = musicUIParent.get()) ui->setActive(enable);
  if (!enable) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGPBGM();
    return;
  }
  if (totalSongs <= 0) return;
  showSong(currentAudioClipIndex);
  playSong(currentAudioClipIndex);
}

void CarRadioScript::StopCarMusic() {
  if (sp::SceneObject* ui = musicUIParent.get()) ui->setActive(false);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayGPBGM();
}
