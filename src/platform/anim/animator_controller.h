#pragma once
// An animation controller as data: parameters, states with clips, and transitions between
// them on conditions, triggers or the end of a clip. Build one in code and share it between
// animators.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace sp {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  std::int32_t hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.f;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0.f;

  static AnimatorCondition isTrue(std::string p) { return {Mode::If, std::move(p), 0.f}; }
  static AnimatorCondition isFalse(std::string p) { return {Mode::IfNot, std::move(p), 0.f}; }
  static AnimatorCondition greater(std::string p, float v) {
    return {Mode::Greater, std::move(p), v};
  }
  static AnimatorCondition less(std::string p, float v) { return {Mode::Less, std::move(p), v}; }
  static AnimatorCondition equals(std::string p, int v) {
    return {Mode::Equals, std::move(p), static_cast<float>(v)};
  }
  static AnimatorCondition notEqual(std::string p, int v) {
    return {Mode::NotEqual, std::move(p), static_cast<float>(v)};
  }
};

struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition waits until the state's normalised time (1 = one clip
  // length, counting loops) reaches it; a transition with an exit time and no conditions is
  // the "at clip end" kind.
  bool hasExitTime = false;
  float exitTime = 1.f;
  float duration = 0.f;  // cross-fade, seconds
};

struct AnimatorState {
  std::string name;
  std::int32_t hash = 0;
  AnimationClip clip;
  float speed = 1.f;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  // Checked before the current state's own transitions, from whatever state is playing.
  std::vector<AnimatorTransition> anyStateTransitions;
  // The state an animator starts in (the first one when empty).
  std::string defaultState;

  AnimatorController& addParameter(std::string name, AnimatorParameterType type,
                                   float defaultValue = 0.f);
  // A state playing `clip` (the state takes the clip's name when `name` is empty).
  AnimatorState& addState(std::string name, AnimationClip clip);
  AnimatorController& addTransition(std::string_view from, AnimatorTransition t);
  // Leaves `from` for `to` when the clip ends.
  AnimatorController& addTransitionAtEnd(std::string_view from, std::string to,
                                         float duration = 0.f);
  AnimatorController& addAnyStateTransition(AnimatorTransition t);

  const AnimatorState* state(std::string_view name) const;
  const AnimatorState* state(std::int32_t hash) const;
  int stateIndex(std::int32_t hash) const;
  const AnimatorParameter* parameter(std::int32_t hash) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace sp
