/*
 * Builds the state graph as plain vectors, through calls that append to them. Names are hashed as
 * states and parameters go in, and lookups scan for a hash, so the first match wins on duplicates.
 * A state has to be added before its outgoing transitions, because they are stored inside it.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"
#include "platform/core/name_hash.h"

namespace sp {

AnimatorController& AnimatorController::addParameter(std::string n, AnimatorParameterType type,
                                                     float def) {
  AnimatorParameter p;
  p.hash = nameHash(n);
  // Hashing comes first, since the move may leave n empty.
  p.name = std::move(n);
  p.type = type;
  p.defaultValue = def;
  parameters.push_back(std::move(p));
  return *this;
}

// The returned reference lets the caller adjust the state, but a later addState may reallocate the
// vector and leave it dangling.
AnimatorState& AnimatorController::addState(std::string n, AnimationClip clip) {
  AnimatorState s;
  // An empty n with a clip named Run makes both Run; n Idle with an unnamed clip makes both Idle.
  s.name = n.empty() ? clip.name : std::move(n);
  s.hash = nameHash(s.name);
  if (clip.name.empty()) clip.name = s.name;
  s.clip = std::move(clip);
  states.push_back(std::move(s));
  return states.back();
}

// Only the source state is looked up; the target name in t.to is stored unchecked.
AnimatorController& AnimatorController::addTransition(std::string_view from, AnimatorTransition t) {
  for (auto& s : states)
    if (s.name == from) {
      s.transitions.push_back(std::move(t));
      return *this;
    }
  log::warn("AnimatorController ", name, ": no state \"", from, "\" for a transition");
  return *this;
}

AnimatorController& AnimatorController::addTransitionAtEnd(std::string_view from, std::string to,
                                                           float duration) {
  AnimatorTransition t;
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = 1.f;
  t.duration = duration;
  return addTransition(from, std::move(t));
}

AnimatorController& AnimatorController::addAnyStateTransition(AnimatorTransition t) {
  anyStateTransitions.push_back(std::move(t));
  return *this;
}

const AnimatorState* AnimatorController::state(std::string_view n) const {
  return state(nameHash(n));
}

const AnimatorState* AnimatorController::state(std::int32_t hash) const {
  int i = stateIndex(hash);
  return i < 0 ? nullptr : &states[i];
}

int AnimatorController::stateIndex(std::int32_t hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* AnimatorController::parameter(std::int32_t hash) const {
  for (const auto& p : parameters)
    if (p.hash == hash) return &p;
  return nullptr;
}

}  // namespace sp
