#include "audio/audio_settings.h"

#include <algorithm>

#include "audio/global_sound_manager.h"
#include "audio/sound_manager.h"
#include "platform/core/engine.h"

namespace audio_settings {

namespace {
float stored(const char* key) {
  return std::clamp(sp::prefs().getFloat(key, 1.f), 0.f, 1.f);
}
void store(const char* key, float v) {
  sp::prefs().setFloat(key, std::clamp(v, 0.f, 1.f));
  sp::prefs().save();
  applyToSoundManagers();
}
}  // namespace

float musicVolume() {
  return stored(kMusicVolume);
}
float effectsVolume() {
  return stored(kEffectsVolume);
}
bool muted() {
  return sp::prefs().getInt(kMute, 0) == 1;
}
float musicFactor() {
  return muted() ? 0.f : musicVolume();
}
float effectsFactor() {
  return muted() ? 0.f : effectsVolume();
}

void setMusicVolume(float v) {
  store(kMusicVolume, v);
}
void setEffectsVolume(float v) {
  store(kEffectsVolume, v);
}
void setMuted(bool on) {
  sp::prefs().setInt(kMute, on ? 1 : 0);
  sp::prefs().save();
  applyToSoundManagers();
}

void applyToSoundManagers() {
  if (SoundManager* s = SoundManager::Instance()) s->applySettings();
  if (GlobalSoundManager* g = GlobalSoundManager::Instance()) g->applySettings();
}

}  // namespace audio_settings
