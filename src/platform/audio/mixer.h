#pragma once
// The mixer: every sound source's playback state, and the one place that turns it into samples.
//
// Two clocks can drive playback:
//  - the frame (default, and every headless run): AudioSystem calls advance(unscaled frame
//    time) once per frame; nothing is rendered, but positions move, non-looping clips end and
//    one-shots expire exactly as they would when heard;
//  - an output device: call setDeviceDriven(true) once the device is open; from then on only
//    mix() moves positions, by the samples it renders.
// Every member is safe to call from any thread: one mutex guards all state. mix() is meant to
// be called from the device's callback thread while the main thread plays and stops sources.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sp {

struct OneShotVoice {
  ClipRef clip;
  float volumeScale = 1.f;
  double position = 0.0;  // in clip samples
};

// What a source plays and how; read and written under the mixer's lock only.
struct SourceState {
  ClipRef clip;
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool mute = false;
  bool active = true;     // the source component is enabled on an active object
  bool playing = false;   // the main clip is under way (also while paused)
  bool paused = false;    // main clip and one-shots hold their place
  double position = 0.0;  // main clip, in clip samples
  std::vector<OneShotVoice> oneShots;
  std::uint64_t playCount = 0;     // play() from the start
  std::uint64_t oneShotCount = 0;  // one-shots started
};

// One clip started: a main clip from its start or a one-shot. Stamped with the game's clock
// (not the wall clock), so a run of one seed records the same starts.
struct ClipStart {
  std::string clip;
  std::string source;  // the source's object name
  double time = 0.0;   // game seconds
  std::int64_t frame = 0;
};

class Mixer {
 public:
  using SourceId = std::uint64_t;
  // The record keeps this many of the latest starts; the counts by clip cover them all.
  static constexpr std::size_t kRecordedStarts = 256;

  SourceId addSource();
  void removeSource(SourceId id);
  // Runs fn on the source's state under the lock; false when the id is unknown.
  bool update(SourceId id, const std::function<void(SourceState&)>& fn);
  // A copy of the source's state (default state when unknown).
  SourceState snapshot(SourceId id) const;
  int sourceCount() const;

  void setListenerVolume(float v);
  float listenerVolume() const;
  void setListenerPaused(bool p);
  bool listenerPaused() const;

  // The record of clips started (what a test or the state dump reads to know a sound was heard).
  void noteStart(ClipStart start);
  std::vector<ClipStart> recentStarts() const;
  std::map<std::string, std::uint64_t> startsByClip() const;
  std::uint64_t startCount() const;

  void setDeviceDriven(bool on);
  bool deviceDriven() const;

  // Moves every playing source on by `seconds`, rendering nothing (the frame clock).
  void advance(double seconds);
  // Renders `frames` interleaved stereo frames (L, R) at `sampleRate` into stereoOut (which must
  // hold 2 × frames floats), mixing every audible source, and moves their positions on by that
  // much. Clips are resampled linearly; mono clips go to both channels; the sum is clamped to
  // [-1, 1]. Silence when nothing plays or the listener is paused.
  void mix(float* stereoOut, int frames, int sampleRate);

 private:
  // Advances one state by `seconds`, adding its samples to out when given.
  void run(SourceState& s, int frames, int sampleRate, float* out, float gain);

  mutable std::mutex mutex_;
  std::map<SourceId, SourceState> sources_;
  SourceId nextId_ = 0;
  float listenerVolume_ = 1.f;
  bool listenerPaused_ = false;
  bool deviceDriven_ = false;
  std::deque<ClipStart> recent_;
  std::map<std::string, std::uint64_t> byClip_;
  std::uint64_t starts_ = 0;
};

}  // namespace sp
