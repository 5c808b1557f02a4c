/*
 * Simulates an effect by its clocks alone, with no individual particles. play(), stop() and
 * pause() switch the state, for children too if asked, and onUpdate() advances the clock that fits
 * the state. particleCount() and isAlive() then derive their answers from those clocks.
 */
#include "platform/gfx/particle_system.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sp {

template <class F>
void ParticleSystem::forTree(bool withChildren, F&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::play(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    // Only a stopped effect starts over; a paused one resumes where it was.
    if (p.state_ == State::Stopped) {
      p.time_ = 0.f;
      p.emittedFor_ = 0.f;
    }
    p.state_ = State::Playing;
  });
}

void ParticleSystem::stop(bool withChildren, bool clearAll) {
  forTree(withChildren, [clearAll](ParticleSystem& p) {
    // Stopping again must not reset the clock, or particles already fading would live longer.
    if (p.state_ != State::Stopped) p.sinceStop_ = 0.f;
    p.state_ = State::Stopped;
    // A time far beyond any normal lifetime means that no particle is left.
    if (clearAll) p.sinceStop_ = 1e9f;
  });
}

void ParticleSystem::pause(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::clear(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& p) {
    p.sinceStop_ = 1e9f;
    p.emittedFor_ = 0.f;
  });
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && (looping || time_ < duration);
}

bool ParticleSystem::isAlive() const {
  if (state_ != State::Stopped) return true;
  return sinceStop_ < startLifetime;
}

// Counts the emission seconds whose particles are still alive. With rate 10, lifetime 1 and 5
// seconds emitted, the window is 1 and the count 10; half a second after a stop it is 5.
int ParticleSystem::particleCount() const {
  float window = std::min(emittedFor_, startLifetime);
  if (state_ == State::Stopped) window = std::max(0.f, window - sinceStop_);
  if (state_ == State::Playing && !looping && time_ > duration)
    window = std::max(0.f, window - (time_ - duration));
  int n = static_cast<int>(emissionRate * window);
  return std::clamp(n, 0, maxParticles);
}

void ParticleSystem::onEnabled() {
  // Children are left out here, and a paused effect stays paused when enabled again.
  if (playOnAwake && state_ == State::Stopped) play(false);
}

void ParticleSystem::onUpdate() {
  float dt = engine().time().deltaTime();
  if (state_ == State::Stopped) {
    sinceStop_ += dt;
    return;
  }
  if (state_ == State::Paused) return;
  time_ += dt;
  if (looping) {
    emittedFor_ += dt;
    // Carries the overshoot into the next cycle: with duration 5, a time of 5.1 becomes 0.1.
    // Without the guard, a zero duration would loop forever.
    if (duration > 0.f)
      while (time_ >= duration) time_ -= duration;
  } else {
    emittedFor_ = std::min(time_, duration);
    // A single run stays in Playing until its last particles have expired. Setting sinceStop_ to
    // the lifetime then makes isAlive() false at once.
    if (time_ >= duration + startLifetime) {
      state_ = State::Stopped;
      sinceStop_ = startLifetime;
    }
  }
}

}  // namespace sp
