/*
 * Runs a controller's state machine: parameters are set from outside, and advance() moves the clip
 * time, sends the events passed and then tests transitions. play(), crossFade() and taken
 * transitions all end in enter(), which switches the state, restarts the fade and bumps entered_.
 * advance() compares that counter to notice that an event handler switched state under it.
 * setController() must supply a controller with states first; until then advance() does nothing
 * and play requests fail with a warning.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_events.h"
#include "platform/core/engine.h"
#include "platform/core/name_hash.h"

namespace sp {

bool AnimatorStateInfo::isName(std::string_view n) const {
  return nameHash == sp::nameHash(n);
}

void Animator::onEnabled() {
  AnimationSystem::of(engine()).add(*this);
}

void Animator::onDisabled() {
  if (auto* s = engine().system<AnimationSystem>()) s->remove(*this);
}

void Animator::setController(AnimatorControllerPtr c) {
  controller_ = std::move(c);
  params_.clear();
  warned_.clear();
  state_ = -1;
  time_ = 0.0;
  fadeFrom_.clear();
  fadeDuration_ = fadeElapsed_ = 0.f;
  if (!controller_) return;
  for (const auto& p : controller_->parameters)
    params_.push_back({p.hash, {p.type, p.defaultValue}});
  if (controller_->states.empty()) return;
  // An empty or unknown default state name falls back to the first state.
  int start = controller_->defaultState.empty()
                  ? 0
                  : controller_->stateIndex(nameHash(controller_->defaultState));
  enter(start < 0 ? 0 : start, 0.f, 0.f);
}

const AnimatorState* Animator::current() const {
  if (!controller_ || state_ < 0 || state_ >= int(controller_->states.size())) return nullptr;
  return &controller_->states[state_];
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::param(std::int32_t hash, AnimatorParameterType want,
                                 std::string_view name) const {
  // Matches by hash alone; the wanted type is not enforced, so setFloat on an Int parameter stores
  // the fraction too.
  for (auto& [h, p] : params_)
    if (h == hash) {
      // Bools and triggers share the "is set" reading; numbers convert.
      return &p;
    }
  // Each missing hash is logged once until setController() clears the list, which keeps per-frame
  // lookups from flooding the log.
  if (std::find(warned_.begin(), warned_.end(), hash) == warned_.end()) {
    warned_.push_back(hash);
    if (name.empty())
      log::warn(toString(), ": no animator parameter with hash ", hash);
    else
      log::warn(toString(), ": no animator parameter \"", name, "\"");
  }
  (void)want;
  return nullptr;
}

void Animator::setBool(std::int32_t h, bool v) {
  if (Param* p = param(h, AnimatorParameterType::Bool, {})) p->value = v ? 1.f : 0.f;
}
void Animator::setBool(std::string_view n, bool v) {
  if (Param* p = param(nameHash(n), AnimatorParameterType::Bool, n)) p->value = v ? 1.f : 0.f;
}
bool Animator::getBool(std::int32_t h) const {
  Param* p = param(h, AnimatorParameterType::Bool, {});
  // Triggers keep their state in their own flag, the other types in value, where nonzero means
  // true.
  return p && (p->type == AnimatorParameterType::Trigger ? p->trigger : p->value != 0.f);
}
bool Animator::getBool(std::string_view n) const {
  Param* p = param(nameHash(n), AnimatorParameterType::Bool, n);
  return p && (p->type == AnimatorParameterType::Trigger ? p->trigger : p->value != 0.f);
}
void Animator::setInteger(std::int32_t h, int v) {
  if (Param* p = param(h, AnimatorParameterType::Int, {})) p->value = static_cast<float>(v);
}
void Animator::setInteger(std::string_view n, int v) {
  if (Param* p = param(nameHash(n), AnimatorParameterType::Int, n))
    p->value = static_cast<float>(v);
}
int Animator::getInteger(std::int32_t h) const {
  Param* p = param(h, AnimatorParameterType::Int, {});
  // Values are held as floats, so reading rounds to the nearest integer: 2.6 gives 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
int Animator::getInteger(std::string_view n) const {
  Param* p = param(nameHash(n), AnimatorParameterType::Int, n);
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::setFloat(std::int32_t h, float v) {
  if (Param* p = param(h, AnimatorParameterType::Float, {})) p->value = v;
}
void Animator::setFloat(std::string_view n, float v) {
  if (Param* p = param(nameHash(n), AnimatorParameterType::Float, n)) p->value = v;
}
float Animator::getFloat(std::int32_t h) const {
  Param* p = param(h, AnimatorParameterType::Float, {});
  return p ? p->value : 0.f;
}
float Animator::getFloat(std::string_view n) const {
  Param* p = param(nameHash(n), AnimatorParameterType::Float, n);
  return p ? p->value : 0.f;
}
void Animator::setTrigger(std::int32_t h) {
  if (Param* p = param(h, AnimatorParameterType::Trigger, {})) p->trigger = true;
}
void Animator::setTrigger(std::string_view n) {
  if (Param* p = param(nameHash(n), AnimatorParameterType::Trigger, n)) p->trigger = true;
}
void Animator::resetTrigger(std::int32_t h) {
  if (Param* p = param(h, AnimatorParameterType::Trigger, {})) p->trigger = false;
}
void Animator::resetTrigger(std::string_view n) {
  if (Param* p = param(nameHash(n), AnimatorParameterType::Trigger, n)) p->trigger = false;
}
bool Animator::isTriggerSet(std::string_view n) const {
  Param* p = param(nameHash(n), AnimatorParameterType::Trigger, n);
  return p && p->trigger;
}
// Searches directly rather than through param(), so probing for an absent name logs nothing.
bool Animator::hasParameter(std::string_view n) const {
  std::int32_t h = nameHash(n);
  for (auto& [k, p] : params_)
    if (k == h) return true;
  return false;
}

// ---------------------------------------------------------------- states

void Animator::enter(int index, float normalizedTime, float fade) {
  // Read before state_ changes; without a previous state or a positive fade the switch is
  // immediate and no name is kept.
  const AnimatorState* from = current();
  fadeFrom_ = (from && fade > 0.f) ? from->name : std::string();
  fadeDuration_ = fade > 0.f ? fade : 0.f;
  fadeElapsed_ = 0.f;
  state_ = index;
  const AnimatorState& s = controller_->states[index];
  // Slightly before the start, so events at time 0 fire on the first update.
  time_ = normalizedTime > 0.f ? normalizedTime * s.clip.length : -1e-6;
  // Counts entries, not distinct states, so restarting the same state is also seen as a change by
  // advance().
  ++entered_;
}

bool Animator::play(std::int32_t hash, float normalizedTime) {
  return crossFade(hash, 0.f, normalizedTime);
}

bool Animator::play(std::string_view s, float normalizedTime) {
  return crossFade(s, 0.f, normalizedTime);
}

bool Animator::crossFade(std::string_view s, float duration, float normalizedTime) {
  // Tested here as well so that the warning can show the name instead of its hash.
  if (!controller_ || controller_->stateIndex(nameHash(s)) < 0) {
    log::warn(toString(), ": no animator state \"", s, "\"");
    return false;
  }
  return crossFade(nameHash(s), duration, normalizedTime);
}

bool Animator::crossFade(std::int32_t hash, float duration, float normalizedTime) {
  int i = controller_ ? controller_->stateIndex(hash) : -1;
  if (i < 0) {
    log::warn(toString(), ": no animator state with hash ", hash);
    return false;
  }
  enter(i, std::max(0.f, normalizedTime), duration);
  return true;
}

AnimatorStateInfo Animator::currentState() const {
  AnimatorStateInfo info;
  const AnimatorState* s = current();
  if (!s) return info;
  info.name = s->name;
  info.nameHash = s->hash;
  info.length = s->clip.length;
  info.loop = s->clip.loop;
  // Hides the small negative start time set by enter(). For a 2 s looping clip, 3 s of play
  // reports 1.5.
  double t = std::max(0.0, time_);
  info.normalizedTime = s->clip.length > 0.f ? static_cast<float>(t / s->clip.length) : 1.f;
  return info;
}

float Animator::transitionProgress() const {
  if (fadeDuration_ <= 0.f) return 1.f;
  return math::clamp01(fadeElapsed_ / fadeDuration_);
}

// All conditions must hold, so an empty list passes; a condition on an unknown parameter fails the
// whole transition.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    std::int32_t h = nameHash(c.parameter);
    Param* p = param(h, AnimatorParameterType::Bool, c.parameter);
    if (!p) return false;
    bool set = p->type == AnimatorParameterType::Trigger ? p->trigger : p->value != 0.f;
    switch (c.mode) {
      case AnimatorCondition::Mode::If:
        if (!set) return false;
        break;
      case AnimatorCondition::Mode::IfNot:
        if (set) return false;
        break;
      case AnimatorCondition::Mode::Greater:
        if (!(p->value > c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Less:
        if (!(p->value < c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::Equals:
        // Both sides are rounded, so 2.4 equals a threshold of 2.
        if (std::lround(p->value) != std::lround(c.threshold)) return false;
        break;
      case AnimatorCondition::Mode::NotEqual:
        if (std::lround(p->value) == std::lround(c.threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::takeTransition(const AnimatorTransition& t, bool fromAnyState) {
  const AnimatorState* s = current();
  if (t.hasExitTime) {
    // Loops are counted in time_, so an exit time of 0.9 stays satisfied in later loops; a clip of
    // zero length counts as finished. The small tolerance below absorbs float rounding at the
    // boundary.
    float norm = s->clip.length > 0.f ? static_cast<float>(time_ / s->clip.length) : 1.f;
    if (norm + 1e-6f < t.exitTime) return false;
  }
  if (!conditionsHold(t)) return false;
  // Resolved before any trigger is cleared, so a transition to an unknown state leaves its
  // triggers set.
  int target = controller_->stateIndex(nameHash(t.to));
  if (target < 0) return false;
  bool usesTrigger = false;
  for (const auto& c : t.conditions)
    if (Param* p = param(nameHash(c.parameter), AnimatorParameterType::Trigger, c.parameter);
        p && p->type == AnimatorParameterType::Trigger)
      usesTrigger = true;
  // From any state, only a trigger restarts the state already playing.
  if (fromAnyState && target == state_ && !usesTrigger) return false;
  // The transition is now certain, so the triggers it names are used up; others stay set for
  // later.
  for (const auto& c : t.conditions)
    if (Param* p = param(nameHash(c.parameter), AnimatorParameterType::Trigger, c.parameter);
        p && p->type == AnimatorParameterType::Trigger)
      p->trigger = false;
  enter(target, 0.f, t.duration);
  return true;
}

void Animator::advance(float dt) {
  const AnimatorState* s = current();
  if (!s) return;
  if (fadeDuration_ > 0.f) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
      fadeDuration_ = 0.f;
      fadeFrom_.clear();
    }
  }
  // A 0.5 s frame at speed 2 and state speed 1 moves 1 s. From 1.5 s in a 2 s clip that reaches
  // 2.5 when looping, and stops at 2 otherwise.
  double step = static_cast<double>(dt) * speed * s->speed;
  double from = time_;
  double to = time_ + step;
  if (!s->clip.loop) to = std::min(to, static_cast<double>(s->clip.length));
  // Time does not run backwards here, so a negative speed holds the clip still, and a start past
  // the end of a non-looping clip is kept.
  time_ = std::max(time_, to);
  // Taken before events are sent, since a handler may call play() or destroy this object; the life
  // token is held locally so it can still be read afterwards.
  const std::uint64_t stamp = entered_;
  LifePtr life = this->life();
  forEachEventPassed(s->clip, from, to, [&](const AnimationEvent& e) {
    sendEvent(object(), e);
    // A handler that changed the state (or destroyed us) ends this state's events.
    return life->alive && entered_ == stamp && isActiveAndEnabled();
  });
  // After a switch, s still points at the state left behind, so its transitions must not be
  // tested.
  if (!life->alive || entered_ != stamp || !isActiveAndEnabled()) return;
  // Any-state transitions take precedence, and in both lists the first one that succeeds ends the
  // update, so list order decides.
  for (const auto& t : controller_->anyStateTransitions)
    if (takeTransition(t, true)) return;
  for (const auto& t : s->transitions)
    if (takeTransition(t, false)) return;
}

}  // namespace sp
