/*
 * Keeps a list of clips and an index to the one playing, and moves its time on in advance(), which
 * also fires the events passed. Starting a clip bumps a counter, and advance() compares it to
 * notice that an event handler has switched clips. A fade only records the old clip's name and its
 * progress; no blending is done here.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_events.h"
#include "platform/core/engine.h"

namespace sp {

void ClipPlayer::onEnabled() {
  AnimationSystem::of(engine()).add(*this);
  if (playAutomatically && !isPlaying() && !defaultClip.empty()) play();
}

void ClipPlayer::onDisabled() {
  if (auto* s = engine().system<AnimationSystem>()) s->remove(*this);
  playing_ = -1;
}

void ClipPlayer::addClip(AnimationClip c) {
  for (auto& existing : clips_)
    if (existing.name == c.name) {
      // Replacing in place keeps the index in playing_ pointing at the same name.
      existing = std::move(c);
      return;
    }
  if (defaultClip.empty()) defaultClip = c.name;
  clips_.push_back(std::move(c));
}

const AnimationClip* ClipPlayer::clip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool ClipPlayer::play() {
  return play(defaultClip);
}

// Drops any fade and restarts the clip, even if it is already playing.
bool ClipPlayer::play(std::string_view name) {
  fadeFrom_.clear();
  fadeLength_ = fadeElapsed_ = 0.f;
  return crossFade(name, 0.f);
}

bool ClipPlayer::crossFade(std::string_view name, float fadeLength) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    // A fade needs another clip to leave, so fading to the clip already playing keeps its time and
    // starts no new fade.
    if (fadeLength > 0.f && playing_ >= 0 && playing_ != int(i)) {
      fadeFrom_ = clips_[playing_].name;
      fadeLength_ = fadeLength;
      fadeElapsed_ = 0.f;
    }
    if (playing_ != int(i) || fadeLength <= 0.f) time_ = -1e-6;  // events at 0 fire too
    playing_ = static_cast<int>(i);
    ++started_;
    return true;
  }
  log::warn(toString(), ": no clip \"", name, "\"");
  return false;
}

void ClipPlayer::stop() {
  playing_ = -1;
  time_ = 0.0;
  fadeFrom_.clear();
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[playing_].name == name;
}

std::string ClipPlayer::currentClip() const {
  return playing_ >= 0 ? clips_[playing_].name : std::string();
}

float ClipPlayer::time() const {
  return static_cast<float>(std::max(0.0, time_));
}

float ClipPlayer::fadeProgress() const {
  return fadeLength_ > 0.f ? std::min(1.f, fadeElapsed_ / fadeLength_) : 1.f;
}

void ClipPlayer::advance(float dt) {
  if (fadeLength_ > 0.f) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeLength_) {
      fadeLength_ = 0.f;
      fadeFrom_.clear();
    }
  }
  if (playing_ < 0) return;
  const AnimationClip& c = clips_[playing_];
  double from = time_;
  double to = time_ + static_cast<double>(dt) * speed;
  // Judged before the clamp: at 1.9 of a 2 second clip, a step of 0.3 gives 2.2, so the clip has
  // ended and events up to 2 still fire.
  bool ended = !c.loop && to >= c.length;
  if (!c.loop) to = std::min(to, static_cast<double>(c.length));
  time_ = to;
  const std::uint64_t stamp = started_;
  // A handler may destroy this player, so alive is tested before any member is read.
  LifePtr life = this->life();
  forEachEventPassed(c, from, to, [&](const AnimationEvent& e) {
    sendEvent(object(), e);
    return life->alive && started_ == stamp && playing_ >= 0;
  });
  // Cleared only after the events, and not if a handler started a clip, which would otherwise be
  // stopped at once.
  if (life->alive && ended && started_ == stamp) playing_ = -1;
}

}  // namespace sp
