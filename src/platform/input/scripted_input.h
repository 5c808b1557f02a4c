#pragma once
// The scripted input source: tests and automation queue what a player would do, frame by frame.
// Calls made now take effect at the next frame start; `later(n, fn)` runs fn at the frame start
// n frames after that one.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace sp {

class ScriptedInput : public InputSource {
 public:
  // Key held from the next frame until released.
  void holdKey(Key k);
  void releaseKey(Key k);
  // Down in the next frame, up in the one after.
  void tapKey(Key k);
  void holdButton(const std::string& name);
  void releaseButton(const std::string& name);
  void tapButton(const std::string& name);
  void setAxis(const std::string& name, float value);
  void moveMouse(float dx, float dy);
  void scroll(float delta);
  void pointerDown(Vec2 position, int button = 0);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position, int button = 0);
  // Down at the point in the next frame, up in the one after.
  void tap(Vec2 position);
  // Down at `from`, moves in `frames` even steps to `to`, one per frame, then up.
  void drag(Vec2 from, Vec2 to, int frames);
  // Runs fn (with the input) at the frame start `frames` frames after the next one.
  void later(int frames, std::function<void(Input&)> fn);
  bool idle() const { return steps_.empty(); }

  void poll(Input& input) override;

 private:
  std::vector<std::function<void(Input&)>>& at(int frames);
  std::deque<std::vector<std::function<void(Input&)>>> steps_;
};

}  // namespace sp
