/*
 * Moves a clock along a fixed duration and fires the markers it passes, then loops, holds or stops
 * at the end. Both play() and stop() bump a run counter, which the firing code compares to notice
 * that a handler ended or restarted play. Pausing leaves the counter and the time alone, so play()
 * goes on from the same place.
 */
#include "platform/anim/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"

namespace sp {

void TimelinePlayer::onEnabled() {
  AnimationSystem::of(engine()).add(*this);
  if (playOnAwake) play();
}

void TimelinePlayer::onDisabled() {
  if (auto* s = engine().system<AnimationSystem>()) s->remove(*this);
}

void TimelinePlayer::play() {
  if (playing_) return;
  playing_ = true;
  ++run_;
}

void TimelinePlayer::pause() {
  playing_ = false;
}

// Rewinds even when paused, but the stopped callbacks run only if it was playing. They run from a
// copy, so one may edit the list.
void TimelinePlayer::stop() {
  bool was = playing_;
  playing_ = false;
  time_ = 0.0;
  ++run_;
  if (was)
    for (auto& fn : std::vector<std::function<void()>>(stopped))
      if (fn) fn();
}

void TimelinePlayer::setTime(double t) {
  time_ = std::clamp(t, 0.0, std::max(0.0, duration));
}

void TimelinePlayer::fireBetween(double from, double to) {
  const std::uint64_t run = run_;
  LifePtr life = this->life();
  std::vector<const Marker*> due;
  for (const auto& m : markers)
    if (m.time > from && m.time <= to) due.push_back(&m);
  std::stable_sort(due.begin(), due.end(),
                   [](const Marker* a, const Marker* b) { return a->time < b->time; });
  // Copies: a handler may edit the marker list.
  std::vector<Marker> copies;
  for (const Marker* m : due) copies.push_back(*m);
  for (const Marker& m : copies) {
    // Checked before each marker, because the previous handler may have destroyed, stopped,
    // restarted or paused the player.
    if (!life->alive || run_ != run || !playing_) return;
    if (!m.message.empty()) engine().sendNamed(object(), m.message);
    if (m.callback) m.callback();
  }
}

void TimelinePlayer::advance(float dt) {
  if (!playing_) return;
  // A marker at 0 fires on the first update of a play from the start.
  double from = time_ == 0.0 ? -1e-9 : time_;
  double to = time_ + dt;
  if (duration <= 0.0) {
    stop();
    return;
  }
  if (to < duration) {
    time_ = to;
    fireBetween(from, to);
    return;
  }
  switch (wrapMode) {
    // With duration 2, a step from 1.5 to 6.5 fires the tail up to 2, leaves 4.5, fires two whole
    // rounds, and ends at 0.5 after firing the markers up to there.
    case WrapMode::Loop: {
      std::uint64_t run = run_;
      fireBetween(from, duration);
      double left = to - duration;
      // Whole rounds passed within one frame fire their markers too (capped for huge frames).
      for (int rounds = 0; left >= duration && rounds < 1000; ++rounds, left -= duration) {
        if (run_ != run || !playing_) return;
        fireBetween(-1e-9, duration);
      }
      if (run_ != run || !playing_) return;
      double rest = std::fmod(left, duration);
      time_ = rest;
      fireBetween(-1e-9, rest);
      break;
    }
    case WrapMode::Hold:
      time_ = duration;
      // Once held at the end, from equals duration, so the end markers do not fire again on later
      // updates.
      if (from < duration) fireBetween(from, duration);
      break;
    case WrapMode::None: {
      std::uint64_t run = run_;
      time_ = duration;
      fireBetween(from, duration);
      // Skipped when a marker handler has already stopped, paused or restarted play.
      if (run_ == run && playing_) stop();
      break;
    }
  }
}

}  // namespace sp
