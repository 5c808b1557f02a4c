#pragma once
// Sound out of the speakers: an SDL audio device whose callback pulls from the engine's mixer.
// Without a device the mixer stays frame-driven and silent.
#include <memory>
#include <string>

namespace sp {
class Mixer;
}

namespace sp::render {

class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and hands the mixer's clock to it. False (with one log line)
  // when no device opens.
  bool open(std::shared_ptr<Mixer> mixer);
  void close();
  bool isOpen() const;
  int sampleRate() const;
  std::string driverName() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace sp::render
