#pragma once
// The engine's audio module: owns the mixer and moves playback on once per frame by the
// unscaled frame time (sound does not slow down with the game's time scale).
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/core/engine.h"

namespace sp {

class AudioSystem : public EngineSystem {
 public:
  // Adds the "sound" section to the engine's state dump: the record of clips started.
  AudioSystem();
  ~AudioSystem() override;
  // The engine's audio system, added on first use.
  static AudioSystem& of(Engine& engine) { return engine.getOrAddSystem<AudioSystem>(); }

  Mixer& mixer() { return *mixer_; }
  // Sources keep the mixer alive while they are torn down after the systems.
  const std::shared_ptr<Mixer>& sharedMixer() const { return mixer_; }

  void onPostUpdate() override;

 private:
  Engine& engine_;
  std::shared_ptr<Mixer> mixer_;
};

// The listener: the global volume (0 to 1) and pause of everything heard.
class AudioListener : public Component {
  SP_COMPONENT(AudioListener)
 public:
  static float volume();
  static void setVolume(float v);
  static bool pause();
  static void setPause(bool paused);
};

}  // namespace sp
