#pragma once
// Marks the ear of the scene, usually on the camera. Sound placement uses the first active,
// enabled one.
#include "platform/core/component.h"

namespace sp {

class Engine;

class AudioListener : public Component {
  SP_COMPONENT(AudioListener)
 public:
  static AudioListener* active(Engine& engine);
};

}  // namespace sp
