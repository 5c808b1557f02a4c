#include "platform/render/audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace sp::render {

namespace {
constexpr int kSampleRate = 48000;
constexpr int kBufferFrames = 1024;  // about 21 ms: short enough for shots to feel immediate

// The sound library prints its own lines on stderr while SDL probes for a card; the one line
// the run logs says it all.
void quietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

struct AudioOutput::State {
  std::shared_ptr<Mixer> mixer;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  bool subsystem = false;

  static void callback(void* user, Uint8* stream, int len) {
    auto* s = static_cast<State*>(user);
    int frames = len / static_cast<int>(sizeof(float) * 2);
    s->mixer->mix(reinterpret_cast<float*>(stream), frames, s->obtained.freq);
  }
};

AudioOutput::AudioOutput() : s_(std::make_unique<State>()) {}
AudioOutput::~AudioOutput() {
  close();
}

bool AudioOutput::open(std::shared_ptr<Mixer> mixer) {
  close();
  if (!mixer) return false;
  snd_lib_error_set_handler(&quietSoundLibrary);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sp::log::info("No audio device (", SDL_GetError(), "); sound stays silent");
    return false;
  }
  s_->subsystem = true;
  s_->mixer = std::move(mixer);
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &State::callback;
  want.userdata = s_.get();
  s_->device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &s_->obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!s_->device) {
    sp::log::info("No audio device (", SDL_GetError(), "); sound stays silent");
    close();
    return false;
  }
  s_->mixer->setDeviceDriven(true);
  SDL_PauseAudioDevice(s_->device, 0);
  sp::log::info("Audio out: ", SDL_GetCurrentAudioDriver(), ", ", s_->obtained.freq, " Hz");
  return true;
}

void AudioOutput::close() {
  if (s_->device) {
    // After this no callback runs, so the mixer can go back to the frame clock.
    SDL_CloseAudioDevice(s_->device);
    s_->device = 0;
    if (s_->mixer) s_->mixer->setDeviceDriven(false);
  }
  s_->mixer.reset();
  if (s_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s_->subsystem = false;
}

bool AudioOutput::isOpen() const {
  return s_->device != 0;
}

int AudioOutput::sampleRate() const {
  return s_->device ? s_->obtained.freq : 0;
}

std::string AudioOutput::driverName() const {
  const char* d = s_->device ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

}  // namespace sp::render
