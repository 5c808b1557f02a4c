/*
 * Keeps a queue with one list of actions per coming frame; each poll takes the front list and runs
 * it against the input. The helpers differ only in which frames they write to. Since Input polls
 * before it applies its queue, what a step feeds is visible in that same frame.
 */
#include "platform/input/scripted_input.h"

namespace sp {

// Grows the queue up to the wanted frame. The empty lists in between are what makes the wait, as
// each uses up one poll. Negative counts mean the next frame.
std::vector<std::function<void(Input&)>>& ScriptedInput::at(int frames) {
  if (frames < 0) frames = 0;
  while (static_cast<int>(steps_.size()) <= frames) steps_.emplace_back();
  return steps_[frames];
}

void ScriptedInput::later(int frames, std::function<void(Input&)> fn) {
  at(frames).push_back(std::move(fn));
}

void ScriptedInput::holdKey(Key k) {
  later(0, [k](Input& in) { in.setKey(k, true); });
}
void ScriptedInput::releaseKey(Key k) {
  later(0, [k](Input& in) { in.setKey(k, false); });
}
void ScriptedInput::tapKey(Key k) {
  holdKey(k);
  later(1, [k](Input& in) { in.setKey(k, false); });
}
void ScriptedInput::holdButton(const std::string& name) {
  later(0, [name](Input& in) { in.setButton(name, true); });
}
void ScriptedInput::releaseButton(const std::string& name) {
  later(0, [name](Input& in) { in.setButton(name, false); });
}
void ScriptedInput::tapButton(const std::string& name) {
  holdButton(name);
  later(1, [name](Input& in) { in.setButton(name, false); });
}
void ScriptedInput::setAxis(const std::string& name, float value) {
  later(0, [name, value](Input& in) { in.setAxis(name, value); });
}
void ScriptedInput::moveMouse(float dx, float dy) {
  later(0, [dx, dy](Input& in) { in.addMouseDelta(dx, dy); });
}
void ScriptedInput::scroll(float d) {
  later(0, [d](Input& in) { in.addScroll(d); });
}
void ScriptedInput::pointerDown(Vec2 p, int button) {
  later(0, [p, button](Input& in) { in.pointerDownAt(p, button); });
}
void ScriptedInput::pointerMove(Vec2 p) {
  later(0, [p](Input& in) { in.pointerMoveTo(p); });
}
void ScriptedInput::pointerUp(Vec2 p, int button) {
  later(0, [p, button](Input& in) { in.pointerUpAt(p, button); });
}
void ScriptedInput::tap(Vec2 p) {
  pointerDown(p);
  later(1, [p](Input& in) { in.pointerUpAt(p, 0); });
}
// From (0,0) to (30,0) in 3 frames: down at the start in the first frame, moves to x 10, 20 and 30
// in the next three, and up in the fifth. Counts below 1 become 1, which also keeps the division
// valid.
void ScriptedInput::drag(Vec2 from, Vec2 to, int frames) {
  if (frames < 1) frames = 1;
  pointerDown(from);
  for (int i = 1; i <= frames; ++i) {
    Vec2 p = from + (to - from) * (static_cast<float>(i) / frames);
    later(i, [p](Input& in) { in.pointerMoveTo(p); });
  }
  later(frames + 1, [to](Input& in) { in.pointerUpAt(to, 0); });
}

void ScriptedInput::poll(Input& input) {
  if (steps_.empty()) return;
  // The step leaves the queue before it runs, so an action that calls later(0, ...) lands in the
  // next frame, not in the list being walked.
  auto step = std::move(steps_.front());
  steps_.pop_front();
  for (auto& fn : step) fn(input);
}

}  // namespace sp
