#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"

namespace sp {

// mixer_ must stay declared before id_, because members are initialised in declaration order and
// id_ is obtained through it.
AudioSource::AudioSource()
    : mixer_(AudioSystem::of(Engine::get()).sharedMixer()), id_(mixer_->addSource()) {}

AudioSource::~AudioSource() {
  mixer_->removeSource(id_);
}

SourceState AudioSource::state() const {
  return mixer_->snapshot(id_);
}

void AudioSource::setClip(ClipRef clip) {
  mixer_->update(id_, [&](SourceState& s) {
    // Assigning a clip, even the same one, stops the main clip; the next play starts afresh.
    s.clip = std::move(clip);
    s.playing = false;
    // Left set, this flag would make the next play() resume instead of starting the new clip.
    s.paused = false;
    s.position = 0.0;
  });
}
ClipRef AudioSource::clip() const {
  return state().clip;
}
void AudioSource::setVolume(float v) {
  mixer_->update(id_, [&](SourceState& s) { s.volume = std::clamp(v, 0.f, 1.f); });
}
float AudioSource::volume() const {
  return state().volume;
}
void AudioSource::setPitch(float p) {
  mixer_->update(id_, [&](SourceState& s) { s.pitch = std::clamp(p, 0.f, 3.f); });
}
float AudioSource::pitch() const {
  return state().pitch;
}
void AudioSource::setLoop(bool on) {
  mixer_->update(id_, [&](SourceState& s) { s.loop = on; });
}
bool AudioSource::loop() const {
  return state().loop;
}
void AudioSource::setMute(bool on) {
  mixer_->update(id_, [&](SourceState& s) { s.mute = on; });
}
bool AudioSource::mute() const {
  return state().mute;
}

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  log::warn("Can not ", what, " a disabled audio source: ", toString());
  return false;
}

void AudioSource::play() {
  if (!canPlay("play")) return;
  // Clips made on first use are made here, on this thread, rather than inside the device's
  // callback; without a device nothing is ever rendered, so nothing is made.
  if (mixer_->deviceDriven())
    if (ClipRef c = clip()) c->samples();
  std::string started;
  mixer_->update(id_, [&started](SourceState& s) {
    if (s.paused) {
      s.paused = false;
      return;
    }
    ++s.playCount;
    s.position = 0.0;
    s.playing = s.clip && s.clip->sampleCount() > 0;
    if (s.playing) started = s.clip->name();
  });
  if (!started.empty()) noteStart(std::move(started));
}

void AudioSource::noteStart(std::string clipName) {
  const Clock& c = engine().time();
  mixer_->noteStart({std::move(clipName), object().name(), c.time(), c.frameCount()});
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
  if (!clip) return;
  if (!canPlay("play a one-shot on")) return;
  if (mixer_->deviceDriven()) clip->samples();
  mixer_->update(id_, [&](SourceState& s) {
    ++s.oneShotCount;
    s.oneShots.push_back({clip, std::max(0.f, volumeScale), 0.0});
  });
  noteStart(clip->name());
}

void AudioSource::pause() {
  mixer_->update(id_, [](SourceState& s) {
    // An idle source is not marked paused, since the next play() would then only clear the flag
    // and start nothing.
    if (s.playing || !s.oneShots.empty()) s.paused = true;
  });
}

void AudioSource::unPause() {
  mixer_->update(id_, [](SourceState& s) { s.paused = false; });
}

void AudioSource::stop() {
  mixer_->update(id_, [](SourceState& s) {
    s.playing = false;
    s.paused = false;
    s.position = 0.0;
    s.oneShots.clear();
  });
}

bool AudioSource::isPlaying() const {
  // One snapshot, so the fields tested belong to the same moment.
  SourceState s = state();
  return s.active && !s.paused && (s.playing || !s.oneShots.empty());
}
bool AudioSource::isPaused() const {
  return state().paused;
}
double AudioSource::time() const {
  SourceState s = state();
  // The position counts clip samples, so 22050 at a rate of 44100 is 0.5 seconds, whatever the
  // pitch.
  return s.clip && s.clip->sampleRate() > 0 ? s.position / s.clip->sampleRate() : 0.0;
}
int AudioSource::oneShotsRinging() const {
  return static_cast<int>(state().oneShots.size());
}
std::vector<std::string> AudioSource::ringingOneShots() const {
  std::vector<std::string> out;
  for (const auto& v : state().oneShots) out.push_back(v.clip ? v.clip->name() : "");
  return out;
}
std::uint64_t AudioSource::playCount() const {
  return state().playCount;
}
std::uint64_t AudioSource::oneShotCount() const {
  return state().oneShotCount;
}

void AudioSource::onEnabled() {
  mixer_->update(id_, [](SourceState& s) { s.active = true; });
  if (playOnAwake) play();
}

void AudioSource::onDisabled() {
  // Stopping also drops the one-shots, so enabling the source again does not bring them back.
  stop();
  mixer_->update(id_, [](SourceState& s) { s.active = false; });
}

}  // namespace sp
