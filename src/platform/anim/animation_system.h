#pragma once
// Advances every enabled animator, clip player and timeline once per frame, after the
// components' onUpdate, by the frame's game time; then runs each animator's IK hook.
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class Animator;
class ClipPlayer;
class TimelinePlayer;

class AnimationSystem : public EngineSystem {
 public:
  static AnimationSystem& of(Engine& engine);

  void add(Animator& a) { add(animators_, &a); }
  void remove(Animator& a) { remove(animators_, &a); }
  void add(ClipPlayer& p) { add(players_, &p); }
  void remove(ClipPlayer& p) { remove(players_, &p); }
  void add(TimelinePlayer& t) { add(timelines_, &t); }
  void remove(TimelinePlayer& t) { remove(timelines_, &t); }

  void onUpdate() override;
  void update(float dt);

 private:
  template <class T>
  static void add(std::vector<T*>& v, T* x) {
    for (T* y : v)
      if (y == x) return;
    v.push_back(x);
  }
  template <class T>
  static void remove(std::vector<T*>& v, T* x) {
    std::erase(v, x);
  }
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  std::vector<TimelinePlayer*> timelines_;
};

}  // namespace sp
