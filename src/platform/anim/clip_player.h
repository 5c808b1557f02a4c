#pragma once
// A simple clip player: holds named clips, plays one at a time, cross-fades to another by
// name, and sends the clips' events. A clip that does not loop stops at its end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace sp {

class ClipPlayer : public Component {
  SP_COMPONENT(ClipPlayer)
 public:
  // Played when the object is enabled, if playAutomatically.
  std::string defaultClip;
  bool playAutomatically = true;
  float speed = 1.f;

  void addClip(AnimationClip clip);
  const AnimationClip* clip(std::string_view name) const;
  // False (and a log line) for an unknown clip.
  bool play(std::string_view name);
  bool play();
  bool crossFade(std::string_view name, float fadeLength = 0.3f);
  void stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool isPlaying(std::string_view name) const;
  // The clip playing (empty when none) and its time in seconds.
  std::string currentClip() const;
  float time() const;
  // The clip faded out of, and how far the fade is (1 when none).
  const std::string& fadingFrom() const { return fadeFrom_; }
  float fadeProgress() const;

  void advance(float dt);
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::vector<AnimationClip> clips_;
  int playing_ = -1;
  double time_ = 0.0;
  std::uint64_t started_ = 0;
  std::string fadeFrom_;
  float fadeLength_ = 0.f;
  float fadeElapsed_ = 0.f;
};

}  // namespace sp
