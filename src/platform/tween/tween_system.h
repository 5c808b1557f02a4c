/*
 * Pairs the state of one tween with the engine system that plays it. The state is shared, so a
 * holder of the pointer can still read its flags after the system has dropped it from the list.
 * The system marks tweens finished at any time but removes them only at the end of a pass.
 */
#pragma once
// The frame pass of the tweens.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace sp {

struct TweenState {
  SceneObject* object = nullptr;  // the target's object (for killAll); may be null
  LifePtr owner;                  // the target's life; empty: no target
  // When true, owner must be set, because its alive flag is read without a null check.
  bool owned = false;
  float duration = 1.f;
  double delayLeft = 0.0;
  Ease ease = kDefaultEase;
  // Negative repeats without end.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  // Time within the current loop; finished loops are subtracted.
  double elapsed = 0.0;
  int loopsDone = 0;
  bool started = false;
  bool finished = false;
  // Stays false when the tween was killed without completing.
  bool completed = false;
  // -1 matches no pass, since passes count up from 0.
  std::int64_t createdPass = -1;
  std::function<void()> start;
  std::function<void(float)> apply;
  std::function<void()> complete;
  std::function<void()> update;
};

class Tweens : public EngineSystem {
 public:
  explicit Tweens(Engine& engine) : engine_(engine) {}
  static Tweens& of(Engine& engine) {
    if (auto* s = engine.system<Tweens>()) return *s;
    return engine.addSystem<Tweens>(engine);
  }

  std::shared_ptr<TweenState> add(std::shared_ptr<TweenState> s);
  void kill(TweenState& s, bool complete);
  int killAll(const SceneObject& object, bool complete);
  int activeCount() const;

  void onUpdate() override;

 private:
  void step(TweenState& s);
  float finalProgress(const TweenState& s) const;
  void run(const std::function<void()>& fn, const char* what);

  Engine& engine_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  std::int64_t pass_ = 0;
  bool inPass_ = false;
};

}  // namespace sp
