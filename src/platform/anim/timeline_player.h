#pragma once
// A timeline player: plays a sequence of `duration` seconds and fires markers (an operation
// by name on its object, or a callback) as play passes their times.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace sp {

class TimelinePlayer : public Component {
  SP_COMPONENT(TimelinePlayer)
 public:
  enum class WrapMode {
    None,  // stops at the end and goes back to 0
    Hold,  // stays on the last moment, still playing
    Loop,
  };
  struct Marker {
    double time = 0.0;
    std::string message;             // sent to the object when set
    std::function<void()> callback;  // called when set
  };

  double duration = 1.0;
  WrapMode wrapMode = WrapMode::None;
  bool playOnAwake = false;
  std::vector<Marker> markers;
  // Called when play stops (at the end or by stop()).
  std::vector<std::function<void()>> stopped;

  void addMarker(double time, std::string message) {
    markers.push_back({time, std::move(message), {}});
  }
  void addMarker(double time, std::function<void()> fn) {
    markers.push_back({time, {}, std::move(fn)});
  }

  void play();
  void pause();
  void stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  // Jumps without firing the markers passed.
  void setTime(double t);

  void advance(float dt);
  void onEnabled() override;
  void onDisabled() override;

 private:
  void fireBetween(double from, double to);
  bool playing_ = false;
  double time_ = 0.0;
  std::uint64_t run_ = 0;
};

}  // namespace sp
