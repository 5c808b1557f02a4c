/*
 * Advances the tweens once per engine update. onUpdate steps the tweens that were listed when the
 * pass began, then erases the finished ones, so ending a tween only sets its flag. User callbacks
 * go through run, and as one may kill the tween being stepped, step looks at finished again after
 * start, apply and update.
 */
#include "platform/tween/tween_system.h"

namespace sp {

std::shared_ptr<TweenState> Tweens::add(std::shared_ptr<TweenState> s) {
  // Made inside the pass: first played in the next one.
  s->createdPass = inPass_ ? pass_ : -1;
  tweens_.push_back(s);
  return s;
}

void Tweens::run(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  engine_.guarded(nullptr, what, fn);
}

// An even number of yoyo loops ends where it began: 2 loops finish at 0, 3 at 1.
float Tweens::finalProgress(const TweenState& s) const {
  if (s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0) return 0.f;
  return 1.f;
}

void Tweens::kill(TweenState& s, bool complete) {
  if (s.finished) return;
  // A tween whose target is gone has nothing left to finish.
  if (!complete || (s.owned && !s.owner->alive)) {
    s.finished = true;
    return;
  }
  // apply may need what start recorded, as the widget tweens do, so a tween killed during its
  // delay still runs start before jumping to its end value.
  if (!s.started) {
    s.started = true;
    run(s.start, "tween start");
  }
  float p = finalProgress(s);
  if (s.apply) run([&] { s.apply(evaluateEase(s.ease, p)); }, "tween");
  s.finished = true;
  s.completed = true;
  run(s.complete, "tween completion");
}

int Tweens::killAll(const SceneObject& object, bool complete) {
  int n = 0;
  // A copy, since completion callbacks may add tweens and reallocate the list.
  auto snapshot = tweens_;
  for (auto& s : snapshot)
    if (!s->finished && s->object == &object) {
      kill(*s, complete);
      ++n;
    }
  return n;
}

int Tweens::activeCount() const {
  int n = 0;
  for (auto& s : tweens_)
    if (!s->finished && (!s->owned || s->owner->alive)) ++n;
  return n;
}

void Tweens::step(TweenState& s) {
  if (s.finished) return;
  if (s.owned && !s.owner->alive) {
    s.finished = true;
    return;
  }
  if (s.createdPass == pass_) return;
  const Clock& clock = engine_.time();
  double dt = s.realTime ? clock.unscaledDeltaTime() : clock.deltaTime();
  if (s.delayLeft > 0.0) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0.0) return;
    // Time beyond the delay counts for the tween: 0.1 left and a dt of 0.25 plays 0.15.
    dt = -s.delayLeft;
    s.delayLeft = 0.0;
  }
  if (!s.started) {
    s.started = true;
    run(s.start, "tween start");
    if (s.finished) return;
  }
  s.elapsed += dt;
  // Without a duration the tween ends at once; this also keeps the division for t away from zero.
  bool final = s.duration <= 0.f;
  // One long frame can finish several loops: with duration 1 and endless loops, elapsed 2.5
  // becomes 0.5 with 2 more loops done.
  while (!final && s.elapsed >= s.duration) {
    ++s.loopsDone;
    if (s.loops >= 0 && s.loopsDone >= s.loops) {
      final = true;
    } else {
      s.elapsed -= s.duration;
    }
  }
  float p;
  if (final) {
    p = finalProgress(s);
  } else {
    float t = static_cast<float>(s.elapsed / s.duration);
    bool forward = s.loopType != LoopType::Yoyo || s.loopsDone % 2 == 0;
    p = forward ? t : 1.f - t;
  }
  if (s.apply) run([&] { s.apply(evaluateEase(s.ease, p)); }, "tween");
  if (s.finished) return;
  run(s.update, "tween update");
  if (s.finished || !final) return;
  s.finished = true;
  s.completed = true;
  run(s.complete, "tween completion");
}

void Tweens::onUpdate() {
  ++pass_;
  inPass_ = true;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A copy: callbacks may add tweens (growing the list) or drop this one's last handle.
    std::shared_ptr<TweenState> s = tweens_[i];
    step(*s);
  }
  inPass_ = false;
  std::erase_if(tweens_, [](const auto& s) { return s->finished; });
}

}  // namespace sp
