#pragma once
// Sound clips: mono float samples with a name. Clips are shared and never change once made, so
// the output thread may read them while the main thread hands them around. A clip may be made
// from a recipe on first use of its samples: its length is known at once, and a run that
// never plays it (headless, no device) never pays for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sp {

class AudioClip {
 public:
  using Recipe = std::function<std::vector<float>()>;

  AudioClip(std::string name, int sampleRate, std::vector<float> samples)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        count_(samples.size()),
        samples_(std::move(samples)) {}
  // `recipe` must give exactly `sampleCount` samples (longer is cut, shorter padded).
  AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Recipe recipe)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        count_(sampleCount),
        recipe_(std::move(recipe)) {}

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  // Makes the samples on first call (from any thread; once).
  const std::vector<float>& samples() const {
    if (recipe_)
      std::call_once(made_, [this] {
        samples_ = recipe_();
        samples_.resize(count_);
      });
    return samples_;
  }
  std::size_t sampleCount() const { return count_; }
  // Seconds at pitch 1.
  double length() const {
    return sampleRate_ > 0 ? static_cast<double>(count_) / sampleRate_ : 0.0;
  }

 private:
  std::string name_;
  int sampleRate_;
  std::size_t count_;
  Recipe recipe_;
  mutable std::once_flag made_;
  mutable std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace sp
