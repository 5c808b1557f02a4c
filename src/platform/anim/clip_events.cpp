/*
 * Works out which animation events a span of play time covers and sends them as named messages.
 * Because the span excludes its start and includes its end, adjoining updates do not fire a
 * boundary event twice. Looping clips are unrolled into rounds, each offset by the clip length.
 */
#include "platform/anim/clip_events.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

namespace {
constexpr int kMaxLoopsPerUpdate = 1000;
}

void forEachEventPassed(const AnimationClip& clip, double from, double to,
                        const std::function<bool(const AnimationEvent&)>& fire) {
  if (clip.events.empty() || !(to > from)) return;
  std::vector<const AnimationEvent*> sorted;
  for (const auto& e : clip.events) sorted.push_back(&e);
  // A stable sort keeps events with equal times in their clip order.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
  const double len = clip.length;
  if (!clip.loop || len <= 0.0) {
    for (const AnimationEvent* e : sorted)
      if (e->time > from && e->time <= to)
        if (!fire(*e)) return;
    return;
  }
  // With length 2, from 3.5 and to 4.5, rounds 1 and 2 are scanned: an event at 1.8 lands on 3.8
  // and one at 0.5 lands on 4.5, so both fire.
  long first = static_cast<long>(std::floor(std::max(from, 0.0) / len));
  long last = static_cast<long>(std::floor(to / len));
  // Bounds the work when a tiny clip meets a large step; the rounds beyond the cap are dropped.
  last = std::min(last, first + kMaxLoopsPerUpdate);
  for (long k = first; k <= last; ++k)
    for (const AnimationEvent* e : sorted) {
      double t = k * len + e->time;
      if (t > from && t <= to)
        if (!fire(*e)) return;
    }
}

void sendEvent(SceneObject& obj, const AnimationEvent& e) {
  Engine& engine = obj.engine();
  switch (e.arg) {
    case AnimationEvent::Arg::None:
      engine.sendNamed(obj, e.function);
      break;
    case AnimationEvent::Arg::Float:
      engine.sendNamed(obj, e.function, e.floatArg);
      break;
    case AnimationEvent::Arg::Int:
      engine.sendNamed(obj, e.function, e.intArg);
      break;
    case AnimationEvent::Arg::String:
      engine.sendNamed(obj, e.function, e.stringArg);
      break;
  }
}

}  // namespace sp
