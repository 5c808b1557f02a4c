/*
 * Drives one frame of animation: animators first, each followed by its IK handlers, then clip
 * players, then timelines. Each object is called through the engine's guard, and its life token is
 * checked before use because an earlier callback may have destroyed it.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/timeline_player.h"

namespace sp {

AnimationSystem& AnimationSystem::of(Engine& engine) {
  return engine.getOrAddSystem<AnimationSystem>();
}

void AnimationSystem::onUpdate() {
  update(Engine::get().time().deltaTime());
}

void AnimationSystem::update(float dt) {
  Engine& engine = Engine::get();
  // Snapshots with liveness: handlers of events may add, remove or destroy anything.
  std::vector<std::pair<Animator*, LifePtr>> animators;
  for (Animator* a : animators_) animators.emplace_back(a, a->life());
  for (auto& [a, life] : animators) {
    if (!life->alive || !a->isActiveAndEnabled()) continue;
    engine.guarded(a, "animation update", [&] { a->advance(dt); });
    // Checked again because a clip event sent during advance may have destroyed or disabled this
    // animator.
    if (!life->alive || !a->isActiveAndEnabled() || !a->ikPass) continue;
    std::vector<std::pair<Component*, LifePtr>> comps;
    for (auto& c : a->object().components()) comps.emplace_back(c.get(), c->life());
    for (auto& [c, clife] : comps) {
      // One handler can destroy the animator or a sibling component, so both tokens are tested
      // before each call.
      if (!clife->alive || !life->alive || !c->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<AnimatorIKHandler*>(c))
        engine.guarded(c, "onAnimatorIK", [&] { h->onAnimatorIK(*a, 0); });
    }
  }
  // Copied only now, so a player registered by an animator's event still advances this frame,
  // while an animator added then waits for the next.
  std::vector<std::pair<ClipPlayer*, LifePtr>> players;
  for (ClipPlayer* p : players_) players.emplace_back(p, p->life());
  for (auto& [p, life] : players)
    if (life->alive && p->isActiveAndEnabled())
      engine.guarded(p, "animation update", [&] { p->advance(dt); });
  std::vector<std::pair<TimelinePlayer*, LifePtr>> timelines;
  for (TimelinePlayer* t : timelines_) timelines.emplace_back(t, t->life());
  for (auto& [t, life] : timelines)
    if (life->alive && t->isActiveAndEnabled())
      engine.guarded(t, "timeline update", [&] { t->advance(dt); });
}

}  // namespace sp
