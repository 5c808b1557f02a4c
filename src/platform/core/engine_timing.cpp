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
  calls_.push_back(DelayedCall{&c, c.life(), std::string(name),
                               clock_.time() + std::max(0.0, delay), period, clock_.frameCount(),
                               std::move(fn)});
}

void Engine::cancelCalls(const Component& c, std::string_view name) {
  for (auto& d : calls_)
    if (d.owner == &c && d.name == name) d.cancelled = true;
}

void Engine::cancelAllCalls(const Component& c) {
  for (auto& d : calls_)
    if (d.owner == &c) d.cancelled = true;
}

bool Engine::isCallPending(const Component& c, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& d) {
    return d.owner == &c && !d.cancelled && d.life->alive && d.name == name;
  });
}

bool Engine::anyCallPending(const Component& c) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& d) {
    return d.owner == &c && !d.cancelled && d.life->alive;
  });
}

void Engine::runDelayedCalls() {
  const std::int64_t frame = clock_.frameCount();
  const double now = clock_.time();
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    DelayedCall& d = calls_[i];
    if (d.cancelled || !d.life->alive || d.createdFrame >= frame || d.due > now + 1e-9) continue;
    Component* owner = d.owner;
    std::function<void()> fn;
    if (d.period < 0.0) {
      d.cancelled = true;
      fn = std::move(d.fn);
    } else {
      d.due += d.period;
      fn = d.fn;
    }
    // calls_ may grow inside the call; nothing below touches `d` again.
    guarded(owner, "delayed call", fn);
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
  RoutineEntry e{++nextRoutineId_, &owner, owner.life(), routine.release()};
  std::uint64_t id = e.id;
  routines_.push_back(e);
  ++owner.hookState().routineCount;
  // Run up to the first wait now.
  for (std::size_t i = routines_.size(); i-- > 0;) {
    if (routines_[i].id == id) {
      resumeRoutine(routines_[i]);
      break;
    }
  }
  return RoutineHandle{id};
}

bool Engine::resumeRoutine(RoutineEntry& entryRef) {
  std::uint64_t id = entryRef.id;
  Routine::Handle root = entryRef.root;
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  entryRef.running = true;
  h.resume();
  // routines_ may have grown: find the entry again.
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [id](const RoutineEntry& r) { return r.id == id; });
  if (it == routines_.end()) return false;
  it->running = false;
  bool finished = it->stopped || root.done();
  if (root.done() && root.promise().error)
    logFailure(it->life->alive ? it->owner : nullptr, "routine", root.promise().error);
  if (finished) {
    if (it->life->alive) --it->owner->hookState().routineCount;
    it->root.destroy();
    it->root = {};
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
    if (!routines_[i].root || routines_[i].stopped) continue;
    if (!routines_[i].life->alive) {
      routines_[i].root.destroy();
      routines_[i].root = {};
      continue;
    }
    Routine::Handle h = routines_[i].root;
    while (h.promise().child) h = h.promise().child;
    bool ready = false;
    Component* owner = routines_[i].owner;
    if (!guarded(owner, "routine wait", [&] { ready = waitSatisfied(h.promise().wait, clock_); })) {
      routines_[i].stopped = true;
      --owner->hookState().routineCount;
      routines_[i].root.destroy();
      routines_[i].root = {};
      continue;
    }
    if (!ready) continue;
    h.promise().wait.kind = WaitKind::None;
    resumeRoutine(routines_[i]);
  }
  std::erase_if(routines_, [](const RoutineEntry& r) { return !r.root; });
}

void Engine::stopRoutine(RoutineHandle handle) {
  for (auto& r : routines_) {
    if (r.id != handle.id || !r.root || r.stopped) continue;
    r.stopped = true;
    if (!r.running) {
      if (r.life->alive) --r.owner->hookState().routineCount;
      r.root.destroy();
      r.root = {};
    }
    return;
  }
}

void Engine::stopRoutinesOf(Component& owner) {
  for (auto& r : routines_) {
    if (r.owner != &owner || !r.root || r.stopped) continue;
    r.stopped = true;
    if (!r.running) {
      --owner.hookState().routineCount;
      r.root.destroy();
      r.root = {};
    }
  }
}

bool Engine::isRoutineRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const RoutineEntry& r) {
    return r.id == handle.id && r.root && !r.stopped;
  });
}

}  // namespace sp
