#pragma once
// The car radio: plays its songs as car music while the player is in the car, switches to
// the next song on its button, and hands back to the city music when the player leaves the
// car or the level ends.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace sp {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace sp

class CarRadioScript : public sp::Component {
  SP_COMPONENT(CarRadioScript)
 public:
  // Declared for listeners; nothing raises them.
  static sp::Event<>& ChangeMusicEvent();
  static sp::Event<>& DisableCarMusicEvent();

  bool useImageSwitching = false;
  bool useTextSwitching = false;
  sp::Ref<sp::Text> songText{"songText"};
  sp::Ref<sp::Image> songImage{"songImage"};
  std::vector<std::shared_ptr<const sp::Sprite>> songSprites;
  std::vector<std::string> songNames;
  int totalSongs = 4;
  int currentAudioClipIndex = 0;
  sp::Ref<sp::SceneObject> musicUIParent{"musicUIParent"};
  std::vector<sp::ClipRef> clipsToPlay;
  sp::Ref<sp::Button> changeMusicButton{"changeMusicButton"};

  void ChangeMusic();
  void EnableMusic(bool enable);
  void StopCarMusic();

  void onEnabled() override;
  void onDisabled() override;
  void onStart() override;

 private:
  void showSong(int index);
  void playSong(int index);
};
