#pragma once
// A clip as data: a name, a length, looping, and events that call an operation by name on the
// playing object at a clip time. No art is needed; the windowed renderer may pose primitives
// from the playing state's name and time.
#include <string>
#include <vector>

namespace sp {

struct AnimationEvent {
  enum class Arg { None, Float, Int, String };
  float time = 0.f;      // seconds into the clip
  std::string function;  // the message name sent to the object
  Arg arg = Arg::None;
  float floatArg = 0.f;
  int intArg = 0;
  std::string stringArg;

  static AnimationEvent call(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    return e;
  }
  static AnimationEvent withFloat(float time, std::string function, float v) {
    AnimationEvent e = call(time, std::move(function));
    e.arg = Arg::Float;
    e.floatArg = v;
    return e;
  }
  static AnimationEvent withInt(float time, std::string function, int v) {
    AnimationEvent e = call(time, std::move(function));
    e.arg = Arg::Int;
    e.intArg = v;
    return e;
  }
  static AnimationEvent withString(float time, std::string function, std::string v) {
    AnimationEvent e = call(time, std::move(function));
    e.arg = Arg::String;
    e.stringArg = std::move(v);
    return e;
  }
};

struct AnimationClip {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

}  // namespace sp
