#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an ease, a delay,
// loops and callbacks. A tween belongs to its target's object: it ends without its completion
// when that object is destroyed (a scene load included), and keeps running while the object is
// inactive. Tweens run after the frame's update hooks, on game time unless set to real time.
// A tween created during a frame first advances in that frame's tween pass, unless it was
// created inside the pass (a completion starting the next tween), which waits a frame. Start
// values are read when the tween begins to play (after its delay).
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace sp {

class Tracked;
class SceneObject;

enum class LoopType { Restart, Yoyo };

struct TweenState;

// A handle; copies refer to the same tween. An empty or finished handle is harmless.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

  // Neither completed nor killed.
  bool isActive() const;
  bool isComplete() const;
  explicit operator bool() const { return isActive(); }

  Tween& setEase(Ease ease);
  Tween& setDelay(float seconds);
  // count -1 loops forever; Yoyo goes back and forth (each way is one loop).
  Tween& setLoops(int count, LoopType type = LoopType::Restart);
  // Real time ignores the time scale (screens that animate while the game is paused).
  Tween& setRealTime(bool on = true);
  Tween& onComplete(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);

  // Ends the tween. With complete, it jumps to its end value and runs its completion first.
  // Safe from inside the tween's own callbacks.
  void kill(bool complete = false);

  float duration() const;
  // Seconds played in the current loop.
  float elapsed() const;
  int completedLoops() const;

 private:
  std::shared_ptr<TweenState> s_;
};

namespace tween {

// The generic tween: calls set(value) with the eased value from `from` to `to`. The owner (a
// scene object, component or transform) ends it when destroyed.
Tween value(float from, float to, float duration, std::function<void(float)> set,
            const Tracked* owner = nullptr);
// A tween of anything: `start` reads the start values when it begins, `apply` gets the eased
// progress 0..1. `object` ties it to a scene object (killAll, destruction).
Tween custom(SceneObject* object, float duration, std::function<void()> start,
             std::function<void(float)> apply);

// Kills every tween of the object's own targets (its transform and components).
int killAll(const SceneObject& object, bool complete = false);
// Tweens still running (for tests and the state dump).
int activeCount();

}  // namespace tween
}  // namespace sp
