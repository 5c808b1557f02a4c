#pragma once
// Frame and physics-step times. The time scale belongs to the process and survives scene loads.
#include <cstdint>

namespace sp {

class Clock {
 public:
  static constexpr float kPhysicsStep = 0.02f;

  // Frame time × scale; inside a physics step, the step length.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  // Game seconds since start (advances by frame time × scale).
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Real seconds since start; headless runs advance it by the unscaled frame time.
  double realtimeSinceStartup() const { return realTime_; }
  std::int64_t frameCount() const { return frame_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  // Engine internals.
  void beginFrame(float unscaledDt) {
    ++frame_;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDt;
    realTime_ += unscaledDt;
  }
  void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

 private:
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float fixedDeltaTime_ = kPhysicsStep;
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double realTime_ = 0.0;
  std::int64_t frame_ = 0;
  bool inPhysicsStep_ = false;
};

}  // namespace sp
