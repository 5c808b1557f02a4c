#pragma once
// Firing a clip's events between two play times (seconds, not wrapped: a looping clip's time
// keeps growing). An event fires once each time play passes it: from < t <= to.
#include <functional>

#include "platform/anim/animation_clip.h"

namespace sp {

class SceneObject;

// Calls `fire` for each event passed, in time order; stops early when `fire` returns false
// (the state was left by a handler).
void forEachEventPassed(const AnimationClip& clip, double from, double to,
                        const std::function<bool(const AnimationEvent&)>& fire);
// Sends the event's message (with its argument) to the object.
void sendEvent(SceneObject& obj, const AnimationEvent& e);

}  // namespace sp
