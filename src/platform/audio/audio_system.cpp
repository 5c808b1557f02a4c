/*
 * Passes the unscaled frame time to the mixer, which ignores it while a device drives playback.
 * The listener's volume and pause are kept in that mixer, so all listener components share them.
 */
#include "platform/audio/audio_system.h"

namespace sp {

void AudioSystem::onPostUpdate() {
  mixer_->advance(Engine::get().time().unscaledDeltaTime());
}

float AudioListener::volume() {
  return AudioSystem::of(Engine::get()).mixer().listenerVolume();
}
void AudioListener::setVolume(float v) {
  AudioSystem::of(Engine::get()).mixer().setListenerVolume(v);
}
bool AudioListener::pause() {
  return AudioSystem::of(Engine::get()).mixer().listenerPaused();
}
void AudioListener::setPause(bool paused) {
  AudioSystem::of(Engine::get()).mixer().setListenerPaused(paused);
}

}  // namespace sp
