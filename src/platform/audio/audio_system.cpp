#include "platform/audio/audio_system.h"

#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"

namespace sp {

AudioSystem::AudioSystem() : engine_(Engine::get()), mixer_(std::make_shared<Mixer>()) {
  engine_.stateDump().addSection("sound", [this] {
    nlohmann::json started = nlohmann::json::array();
    for (const ClipStart& s : mixer_->recentStarts())
      started.push_back(
          {{"clip", s.clip}, {"source", s.source}, {"time", s.time}, {"frame", s.frame}});
    nlohmann::json byClip = nlohmann::json::object();
    for (const auto& [name, n] : mixer_->startsByClip()) byClip[name] = n;
    return nlohmann::json{{"starts", mixer_->startCount()},
                          {"byClip", std::move(byClip)},
                          {"started", std::move(started)}};
  });
}

AudioSystem::~AudioSystem() {
  engine_.stateDump().removeSection("sound");
}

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
