// Delayed calls and routines.
//  - A delayed call runs in the first delayed-call pass of a later frame than the one that
//    scheduled it once its game time is due; a repeating one moves its due time by whole
//    periods, so it keeps its phase.
//  - A routine runs at once up to its first wait; each wait resumes in the routine pass of a
//    later frame once its condition holds.
#include <algorithm>

#include "platform/core/engine.h"

namespace sp {

void beginWait(WaitState& state, WaitKind kind, double seconds) {
  Engine& e = Engine::get();
  state.kind = kind;
  state.afterFrame = e.time().frameCount();
  if (kind == WaitKind::GameTime)
    state.until = e.time().time() + seconds;
  else if (kind == WaitKind::RealTime)
    state.until = e.time().realtimeSinceStartup() + seconds;
  else
    state.until = 0.0;
}

// ---------------------------------------------------------------- delayed calls

void Engine::scheduleCall(Component& c, std::string_view name, double delay, double period,
                          std::function<void()> fn) {
  if (period >= 0.0 && period < 1e-4) period = 1e-4;
  ++c.hookState().callCount;
  calls_.push_back(DelayedCall{&c, c.life(), std::string(name),
                               clock_.time() + std::max(0.0, delay), period, clock_.frameCount(),
                               std::move(fn)});
}

// A call leaves the pending set; the owner's count follows while the owner lives.
void Engine::endCall(DelayedCall& d) {
  d.cancelled = true;
  if (d.life->alive) --d.owner->hookState().callCount;
}

// Components with no pending call (most of them) are answered without a pass over the list.
void Engine::cancelCalls(const Component& c, std::string_view name) {
  if (c.hookState().callCount == 0) return;
  for (auto& d : calls_)
    if (d.owner == &c && !d.cancelled && d.name == name) endCall(d);
}

void Engine::cancelAllCalls(const Component& c) {
  if (c.hookState().callCount == 0) return;
  for (auto& d : calls_)
    if (d.owner == &c && !d.cancelled) endCall(d);
}

bool Engine::isCallPending(const Component& c, std::string_view name) const {
  if (c.hookState().callCount == 0) return false;
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& d) {
    return d.owner == &c && !d.cancelled && d.life->alive && d.name == name;
  });
}

bool Engine::anyCallPending(const Component& c) const {
  return c.hookState().callCount > 0;
}

int Engine::pendingCallCount() const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const DelayedCall& d) {
    return !d.cancelled && d.life->alive;
  }));
}

int Engine::runningRoutineCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) {
    return e->root && !e->stopped && e->life->alive;
  }));
}

void Engine::runDelayedCalls() {
  const std::int64_t frame = clock_.frameCount();
  const double now = clock_.time();
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    DelayedCall& d = calls_[i];
    if (d.cancelled || !d.life->alive || d.createdFrame >= frame || d.due > now + 1e-9) continue;
    Component* owner = d.owner;
    if (d.period < 0.0)
      endCall(d);
    else
      d.due += d.period;
    // calls_ may grow inside the call (so `d` may move), but nothing leaves it before the sweep
    // below: the function is held here meanwhile and a repeating one goes back to its place.
    std::function<void()> fn = std::move(d.fn);
    guarded(owner, "delayed call", fn);
    if (i < calls_.size() && calls_[i].period >= 0.0) calls_[i].fn = std::move(fn);
  }
  std::erase_if(calls_, [](const DelayedCall& d) { return d.cancelled || !d.life->alive; });
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.object().activeInHierarchy() || owner.hookState().pendingDestroy) {
    log::warn("Routine not started: ", owner.toString(), " is inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>(
      RoutineEntry{++nextRoutineId_, &owner, owner.life(), routine.release()});
  RoutineEntry& e = *entry;
  routines_.push_back(std::move(entry));
  routineById_.emplace(e.id, &e);
  ++owner.hookState().routineCount;
  // Run up to the first wait now.
  resumeRoutine(e);
  return RoutineHandle{e.id};
}

// The entry outlives the resume: entries are only freed by the routine pass's sweep and at
// teardown, never while a routine runs.
bool Engine::resumeRoutine(RoutineEntry& e) {
  Routine::Handle root = e.root;
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  e.running = true;
  h.resume();
  e.running = false;
  bool finished = e.stopped || root.done();
  if (root.done() && root.promise().error)
    logFailure(e.life->alive ? e.owner : nullptr, "routine", root.promise().error);
  if (finished) {
    if (e.life->alive) --e.owner->hookState().routineCount;
    e.root.destroy();
    e.root = {};
  }
  return !finished;
}

static bool waitSatisfied(const WaitState& w, const Clock& clock) {
  if (clock.frameCount() <= w.afterFrame) return false;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame:
      return true;
    case WaitKind::GameTime:
      return clock.time() + 1e-9 >= w.until;
    case WaitKind::RealTime:
      return clock.realtimeSinceStartup() + 1e-9 >= w.until;
    case WaitKind::Until:
      return !w.predicate || w.predicate();
  }
  return true;
}

void Engine::runRoutines() {
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (!e.root || e.stopped) continue;
    if (!e.life->alive) {
      e.root.destroy();
      e.root = {};
      continue;
    }
    Routine::Handle h = e.root;
    while (h.promise().child) h = h.promise().child;
    bool ready = false;
    Component* owner = e.owner;
    if (!guarded(owner, "routine wait", [&] { ready = waitSatisfied(h.promise().wait, clock_); })) {
      e.stopped = true;
      --owner->hookState().routineCount;
      e.root.destroy();
      e.root = {};
      continue;
    }
    if (!ready) continue;
    h.promise().wait.kind = WaitKind::None;
    resumeRoutine(e);
  }
  std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& r) {
    if (r->root) return false;
    routineById_.erase(r->id);
    return true;
  });
}

Engine::RoutineEntry* Engine::findRoutine(RoutineHandle handle) const {
  auto it = routineById_.find(handle.id);
  return it == routineById_.end() ? nullptr : it->second;
}

void Engine::stopRoutine(RoutineHandle handle) {
  RoutineEntry* r = findRoutine(handle);
  if (!r || !r->root || r->stopped) return;
  r->stopped = true;
  if (!r->running) {
    if (r->life->alive) --r->owner->hookState().routineCount;
    r->root.destroy();
    r->root = {};
  }
}

void Engine::stopRoutinesOf(Component& owner) {
  if (owner.hookState().routineCount == 0) return;
  for (auto& r : routines_) {
    if (r->owner != &owner || !r->root || r->stopped) continue;
    r->stopped = true;
    if (!r->running) {
      --owner.hookState().routineCount;
      r->root.destroy();
      r->root = {};
    }
  }
}

bool Engine::isRoutineRunning(RoutineHandle handle) const {
  const RoutineEntry* r = findRoutine(handle);
  return r && r->root && !r->stopped;
}

}  // namespace sp
