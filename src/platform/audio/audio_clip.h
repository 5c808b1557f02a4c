#pragma once
// Sound clips: mono float samples with a name. Clips are shared and never change once made, so
// the output thread may read them while the main thread hands them around.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sp {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples)
      : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  // Seconds at pitch 1.
  double length() const {
    return sampleRate_ > 0 ? static_cast<double>(samples_.size()) / sampleRate_ : 0.0;
  }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace sp
