/*
 * Forwards a component's requests to its scene object and, through it, to the engine, which runs
 * the delayed calls and routines with this component as their owner. The owner pointer starts
 * null, so these requests need setOwner first and cannot be made in a constructor; toString,
 * setEnabled and isActiveAndEnabled do work without it.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace sp {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}
const std::string& Component::name() const {
  return owner_->name();
}
std::string Component::toString() const {
  return (owner_ ? owner_->name() : std::string("?")) + " (" + typeName() + ")";
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the engine is told, so code it runs in response reads the new value.
  enabled_ = on;
  if (owner_) owner_->engine().onComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy() && hook_.enabledDelivered;
}

void Component::callLater(std::string_view name, float delay, std::function<void()> fn) {
  // The negative period marks a single call; callRepeating passes its real period here.
  engine().scheduleCall(*this, name, delay, -1.0, std::move(fn));
}
void Component::callRepeating(std::string_view name, float first, float period,
                              std::function<void()> fn) {
  engine().scheduleCall(*this, name, first, period, std::move(fn));
}
void Component::cancelCall(std::string_view name) {
  engine().cancelCalls(*this, name);
}
void Component::cancelAllCalls() {
  engine().cancelAllCalls(*this);
}
bool Component::isCallPending(std::string_view name) const {
  return engine().isCallPending(*this, name);
}
bool Component::isAnyCallPending() const {
  return engine().anyCallPending(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
  return engine().startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineHandle& h) {
  if (h) engine().stopRoutine(h);
  // Clearing the caller's handle makes a second stop do nothing.
  h = {};
}
void Component::stopAllRoutines() {
  engine().stopRoutinesOf(*this);
}
bool Component::isRoutineRunning(const RoutineHandle& h) const {
  return h && engine().isRoutineRunning(h);
}

}  // namespace sp
