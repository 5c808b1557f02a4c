#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace sp {

namespace {
// Blends linearly between neighbours: position 2.25 gives three quarters of sample 2 and one
// quarter of sample 3. After the last sample a looping clip blends towards its first, and any
// other towards silence.
float sampleAt(const AudioClip& clip, double pos, bool loop) {
  const auto& s = clip.samples();
  std::size_t n = s.size();
  if (n == 0) return 0.f;
  auto i = static_cast<std::size_t>(pos);
  if (i >= n) return 0.f;
  double frac = pos - static_cast<double>(i);
  std::size_t j = i + 1;
  float b = j < n ? s[j] : (loop ? s[0] : 0.f);
  return static_cast<float>(s[i] + (b - s[i]) * frac);
}

bool audible(const SourceState& s) {
  return s.active && !s.paused && (s.playing || !s.oneShots.empty());
}
}  // namespace

Mixer::SourceId Mixer::addSource() {
  std::lock_guard lock(mutex_);
  // The counter only moves forward, so a removed source's id is not handed to the next one.
  SourceId id = ++nextId_;
  sources_[id] = SourceState{};
  return id;
}

void Mixer::removeSource(SourceId id) {
  std::lock_guard lock(mutex_);
  sources_.erase(id);
}

// fn runs with the lock held, so mixing sees its changes all together or not at all. An unknown id
// returns false without calling it.
bool Mixer::update(SourceId id, const std::function<void(SourceState&)>& fn) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return false;
  fn(it->second);
  return true;
}

SourceState Mixer::snapshot(SourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  return it == sources_.end() ? SourceState{} : it->second;
}

int Mixer::sourceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(sources_.size());
}

void Mixer::noteStart(ClipStart start) {
  std::lock_guard lock(mutex_);
  ++starts_;
  ++byClip_[start.clip];
  recent_.push_back(std::move(start));
  if (recent_.size() > kRecordedStarts) recent_.pop_front();
}

std::vector<ClipStart> Mixer::recentStarts() const {
  std::lock_guard lock(mutex_);
  return {recent_.begin(), recent_.end()};
}

std::map<std::string, std::uint64_t> Mixer::startsByClip() const {
  std::lock_guard lock(mutex_);
  return byClip_;
}

std::uint64_t Mixer::startCount() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

void Mixer::setListenerVolume(float v) {
  std::lock_guard lock(mutex_);
  listenerVolume_ = std::clamp(v, 0.f, 1.f);
}
float Mixer::listenerVolume() const {
  std::lock_guard lock(mutex_);
  return listenerVolume_;
}
void Mixer::setListenerPaused(bool p) {
  std::lock_guard lock(mutex_);
  listenerPaused_ = p;
}
bool Mixer::listenerPaused() const {
  std::lock_guard lock(mutex_);
  return listenerPaused_;
}
void Mixer::setDeviceDriven(bool on) {
  // References are gathered under the lock and the samples made after it is released, so slow
  // recipes do not block other callers; the references keep the clips alive meanwhile.
  std::vector<ClipRef> heard;
  {
    std::lock_guard lock(mutex_);
    deviceDriven_ = on;
    if (on)
      for (auto& [id, s] : sources_) {
        if (s.clip) heard.push_back(s.clip);
        for (auto& v : s.oneShots)
          if (v.clip) heard.push_back(v.clip);
      }
  }
  // Clips already under way are made now, before the device asks for their samples.
  for (const ClipRef& c : heard) c->samples();
}
bool Mixer::deviceDriven() const {
  std::lock_guard lock(mutex_);
  return deviceDriven_;
}

// Adds one source to the buffer and advances it. A null out advances the positions without writing
// sound.
void Mixer::run(SourceState& s, int frames, int sampleRate, float* out, float gain) {
  float pitch = std::clamp(s.pitch, 0.f, 3.f);
  auto step = [&](const AudioClip& clip) {
    // Clip samples per output frame: a 22050 clip on a 44100 output at pitch 1 moves 0.5 a frame,
    // and at pitch 2 moves 1.
    return static_cast<double>(clip.sampleRate()) / sampleRate * pitch;
  };
  if (s.playing && s.clip && s.clip->sampleCount() > 0) {
    const AudioClip& clip = *s.clip;
    double n = static_cast<double>(clip.sampleCount());
    double inc = step(clip);
    float g = gain * s.volume;
    for (int f = 0; f < frames && s.playing; ++f) {
      if (out) {
        float v = sampleAt(clip, s.position, s.loop) * g;
        // Clips are mono, so both channels get the same value, added to what other sources wrote.
        out[2 * f] += v;
        out[2 * f + 1] += v;
      }
      s.position += inc;
      if (s.position >= n) {
        if (s.loop) {
          // The remainder is kept so the loop stays in step: position 1002.5 in a 1000 sample clip
          // becomes 2.5.
          s.position = std::fmod(s.position, n);
        } else {
          s.playing = false;
          s.position = 0.0;
        }
      }
    }
  } else if (s.playing && (!s.clip || s.clip->sampleCount() == 0)) {
    s.playing = false;
  }
  for (auto& v : s.oneShots) {
    if (!v.clip) continue;
    const AudioClip& clip = *v.clip;
    double n = static_cast<double>(clip.sampleCount());
    double inc = step(clip);
    float g = gain * s.volume * v.volumeScale;
    for (int f = 0; f < frames && v.position < n; ++f) {
      if (out) {
        float x = sampleAt(clip, v.position, false) * g;
        out[2 * f] += x;
        out[2 * f + 1] += x;
      }
      v.position += inc;
    }
  }
  // Finished voices go only after the loop, as erasing inside it would upset the iteration.
  std::erase_if(s.oneShots, [](const OneShotVoice& v) {
    return !v.clip || v.position >= static_cast<double>(v.clip->sampleCount());
  });
}

void Mixer::advance(double seconds) {
  std::lock_guard lock(mutex_);
  // While a device is driving, mix() moves the positions, and moving them here too would play
  // everything at the wrong pace.
  if (deviceDriven_ || listenerPaused_ || seconds <= 0.0) return;
  for (auto& [id, s] : sources_) {
    if (!audible(s)) continue;
    float pitch = std::clamp(s.pitch, 0.f, 3.f);
    if (s.playing) {
      if (!s.clip || s.clip->sampleCount() == 0) {
        s.playing = false;
      } else {
        double n = static_cast<double>(s.clip->sampleCount());
        // Half a second of a 44100 clip at pitch 2 moves 44100 samples.
        s.position += seconds * s.clip->sampleRate() * pitch;
        if (s.position >= n) {
          if (s.loop) {
            s.position = std::fmod(s.position, n);
          } else {
            s.playing = false;
            s.position = 0.0;
          }
        }
      }
    }
    for (auto& v : s.oneShots)
      if (v.clip) v.position += seconds * v.clip->sampleRate() * pitch;
    std::erase_if(s.oneShots, [](const OneShotVoice& v) {
      return !v.clip || v.position >= static_cast<double>(v.clip->sampleCount());
    });
  }
}

void Mixer::mix(float* stereoOut, int frames, int sampleRate) {
  if (!stereoOut || frames <= 0) return;
  // Silence is written before the remaining checks, so an early return leaves no stale sound in
  // the buffer.
  std::fill(stereoOut, stereoOut + 2 * static_cast<std::size_t>(frames), 0.f);
  if (sampleRate <= 0) return;
  std::lock_guard lock(mutex_);
  if (listenerPaused_) return;
  for (auto& [id, s] : sources_) {
    if (!audible(s)) continue;
    // A muted source is still run at zero gain, so its position keeps moving and unmuting picks up
    // mid-clip.
    float gain = s.mute ? 0.f : listenerVolume_;
    run(s, frames, sampleRate, stereoOut, gain);
  }
  // Limited only once all sources are summed, since several together can exceed the range even if
  // each one fits.
  for (int i = 0; i < 2 * frames; ++i) stereoOut[i] = std::clamp(stereoOut[i], -1.f, 1.f);
}

}  // namespace sp
