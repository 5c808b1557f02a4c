/*
 * Gives handles to tweens whose state is shared with the engine's tween system. makeTween fills a
 * state and registers it there; the handle's setters then change that state in place and return
 * the handle, so calls can be chained. On an empty handle setters do nothing and getters answer
 * false or zero.
 */
#include "platform/tween/tween.h"

#include "platform/tween/targets.h"
#include "platform/tween/tween_system.h"

namespace sp {

bool Tween::isActive() const {
  // An owned tween stops counting as active once its owner is dead, even if nothing has marked it
  // finished yet.
  return s_ && !s_->finished && (!s_->owned || s_->owner->alive);
}
bool Tween::isComplete() const {
  return s_ && s_->completed;
}
Tween& Tween::setEase(Ease e) {
  if (s_) s_->ease = e;
  return *this;
}
Tween& Tween::setDelay(float seconds) {
  // Has no effect once the tween has started; a negative delay becomes zero.
  if (s_ && !s_->started) s_->delayLeft = seconds > 0.f ? seconds : 0.f;
  return *this;
}
Tween& Tween::setLoops(int count, LoopType type) {
  if (s_) {
    s_->loops = count == 0 ? 1 : count;
    s_->loopType = type;
  }
  return *this;
}
Tween& Tween::setRealTime(bool on) {
  if (s_) s_->realTime = on;
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (s_) s_->complete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  if (s_) s_->update = std::move(fn);
  return *this;
}
void Tween::kill(bool complete) {
  // Stops a second kill from running the completion again. Without a current engine the tween is
  // only marked finished, and its completion does not run even when asked for.
  if (!s_ || s_->finished) return;
  if (Engine* e = Engine::current())
    Tweens::of(*e).kill(*s_, complete);
  else
    s_->finished = true;
}
float Tween::duration() const {
  return s_ ? s_->duration : 0.f;
}
float Tween::elapsed() const {
  return s_ ? static_cast<float>(s_->elapsed) : 0.f;
}
int Tween::completedLoops() const {
  return s_ ? s_->loopsDone : 0;
}

namespace tween {

namespace {
SceneObject* objectOf(const Tracked* owner) {
  if (auto* o = dynamic_cast<const SceneObject*>(owner)) return const_cast<SceneObject*>(o);
  if (auto* c = dynamic_cast<const Component*>(owner)) return &c->object();
  if (auto* t = dynamic_cast<const Transform*>(owner)) return &t->object();
  // A null owner, or one of another kind, has no scene object to report.
  return nullptr;
}
}  // namespace

}  // namespace tween

Tween makeTween(const Tracked* owner, float duration, std::function<void()> start,
                std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  // The owned flag separates a tween that never had an owner from one whose owner has died;
  // isActive checks it before touching the owner.
  if (owner) {
    s->owner = owner->life();
    s->owned = true;
    s->object = tween::objectOf(owner);
  }
  s->duration = duration;
  s->start = std::move(start);
  s->apply = std::move(apply);
  return Tween(Tweens::of(engine()).add(std::move(s)));
}

namespace tween {

Tween custom(SceneObject* object, float duration, std::function<void()> start,
             std::function<void(float)> apply) {
  return makeTween(object, duration, std::move(start), std::move(apply));
}

Tween value(float from, float to, float duration, std::function<void(float)> set,
            const Tracked* owner) {
  // The start step is empty because `from` is fixed at the call: 10 to 20 at k = 0.5 sets 15.
  return makeTween(owner, duration, {},
                   [from, to, set = std::move(set)](float k) { set(from + (to - from) * k); });
}

int killAll(const SceneObject& object, bool complete) {
  return Tweens::of(engine()).killAll(object, complete);
}

int activeCount() {
  return Tweens::of(engine()).activeCount();
}

}  // namespace tween
}  // namespace sp
