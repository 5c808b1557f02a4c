#pragma once
// The light bar: red and blue lights flash in a twelve-step pattern (`time` steps per
// second), the white flashers blink every 0.2 s, and the siren plays while the bar is on. An
// inactive bar is dark and its siren muted.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace sp {
class AudioSource;
class Light;
}  // namespace sp

class PoliceLights : public sp::Component {
  SP_COMPONENT(PoliceLights)
 public:
  bool activeLight = true;
  float time = 20.f;
  sp::Ref<sp::AudioSource> policeAudioSource{"policeAudioSource"};
  std::vector<sp::ClipRef> policeAudioClips;
  std::vector<sp::Ref<sp::Light>> RedLights;
  std::vector<sp::Ref<sp::Light>> BlueLights;
  std::vector<sp::Ref<sp::SceneObject>> lights;

  int lightNum() const { return lightNum_; }

  void onCreate() override;
  void onEnabled() override;
  void onUpdate() override;

 private:
  sp::Routine blink();
  void putRandomClip();
  void setLights(std::vector<sp::Ref<sp::Light>>& list, bool on);
  float timer_ = 0.f;
  int lightNum_ = 0;
};
