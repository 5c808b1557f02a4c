#pragma once
// A particle effect as data: play, stop, pause, emitting and its settings. Headless runs only
// keep time; the windowed backend draws puffs from these numbers.
#include "platform/core/component.h"
#include "platform/gfx/material.h"

namespace sp {

class ParticleSystem : public Component {
  SP_COMPONENT(ParticleSystem)
 public:
  float duration = 5.f;  // seconds of emission per cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.f;
  float startSpeed = 5.f;
  float startSize = 1.f;
  Vec4 startColor = Color::white();
  float emissionRate = 10.f;  // particles per second
  int maxParticles = 1000;

  // Starts (or restarts when stopped) emission; `withChildren` plays the effects below too.
  void play(bool withChildren = true);
  // Stops emission; particles already out live on unless `clear`.
  void stop(bool withChildren = true, bool clear = false);
  void pause(bool withChildren = true);
  void clear(bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still inside its emission time.
  bool isEmitting() const;
  // Playing, or particles still alive after a stop.
  bool isAlive() const;
  // Seconds into the current cycle.
  float time() const { return time_; }
  // The number of particles alive now, from rate, lifetime and time.
  int particleCount() const;

  void onEnabled() override;
  void onUpdate() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void forTree(bool withChildren, F&& fn);
  State state_ = State::Stopped;
  float time_ = 0.f;        // time in the cycle
  float sinceStop_ = 1e9f;  // seconds since emission stopped
  float emittedFor_ = 0.f;  // seconds of emission in the current play
};

}  // namespace sp
