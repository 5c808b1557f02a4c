#pragma once
// Routines: coroutines owned by a component, resumed by the frame loop.
//   Routine Foo::run() { co_await wait(1.f); co_await child(); }
// Waits count game time (wait), real time (waitReal), frames (nextFrame) or a condition
// (waitUntil). Every wait takes at least one frame. `co_await otherRoutine()` runs a nested
// routine and resumes when it ends; an exception ends the routine and its waiting parents.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace sp {

enum class WaitKind { None, Frame, GameTime, RealTime, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::int64_t afterFrame = 0;
  std::function<bool()> predicate;
};

// Filled in by the engine when a wait starts; keeps routine.h free of the engine header.
void beginWait(WaitState& state, WaitKind kind, double seconds);

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      Handle parent = h.promise().parent;
      if (parent) {
        parent.promise().child = {};
        return parent;
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    WaitState wait;
    Handle child;
    Handle parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Awaiting a routine runs it as a nested child of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().parent = parent;
    parent.promise().child = h_;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    beginWait(h.promise().wait, kind, seconds);
    h.promise().wait.predicate = std::move(predicate);
  }
  void await_resume() const noexcept {}
};

// Game-time wait; stands still while the time scale is near zero.
inline WaitAwaiter wait(double seconds) {
  return {WaitKind::GameTime, seconds, {}};
}
// Real-time wait; headless runs advance real time by the unscaled frame time.
inline WaitAwaiter waitReal(double seconds) {
  return {WaitKind::RealTime, seconds, {}};
}
inline WaitAwaiter nextFrame() {
  return {WaitKind::Frame, 0.0, {}};
}
// Checked once per frame, from the next frame on. The compiler we build with destroys a
// capturing lambda written inside a co_await expression twice: such a lambda may capture only
// trivially destructible things (this, pointers, numbers). A wait whose predicate owns state
// (a shared_ptr, a string) is held in a named local, or built by a helper function:
//   auto done = sp::waitUntil([request] { return request->isDone; });
//   co_await done;
inline WaitAwaiter waitUntil(std::function<bool()> pred) {
  return {WaitKind::Until, 0.0, std::move(pred)};
}
inline WaitAwaiter waitUntilFn(std::function<bool()> pred) {
  return waitUntil(std::move(pred));
}

}  // namespace sp
