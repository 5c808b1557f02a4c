#pragma once
// A sound source on a scene object: one main clip (play from the start, pause, resume, stop,
// loop) and any number of overlapping one-shots. A disabled source, or one on an inactive
// object, is silent and stops what it was playing.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace sp {

class AudioSource : public Component {
  SP_COMPONENT(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;

  // Stops the main clip (one-shots ring on).
  void setClip(ClipRef clip);
  ClipRef clip() const;
  void setVolume(float v);  // clamped to [0, 1]
  float volume() const;
  void setPitch(float p);  // clamped to [0, 3]
  float pitch() const;
  void setLoop(bool on);
  bool loop() const;
  void setMute(bool on);
  bool mute() const;
  // Starts the clip from the start whenever the source becomes enabled.
  bool playOnAwake = false;

  // From the start; a paused source resumes where it was instead.
  void play();
  // Another voice of `clip` at volume × volumeScale, overlapping whatever plays.
  void playOneShot(const ClipRef& clip, float volumeScale = 1.f);
  void pause();
  void unPause();
  // Ends the clip and cuts every one-shot still ringing.
  void stop();

  // The main clip or a one-shot is sounding (not while paused).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the main clip.
  double time() const;
  int oneShotsRinging() const;
  std::vector<std::string> ringingOneShots() const;
  std::uint64_t playCount() const;
  std::uint64_t oneShotCount() const;

  void onEnabled() override;
  void onDisabled() override;

 private:
  SourceState state() const;
  bool canPlay(const char* what) const;
  void noteStart(std::string clipName);

  std::shared_ptr<Mixer> mixer_;
  Mixer::SourceId id_ = 0;
};

}  // namespace sp
