#pragma once
// Small scenes for the enemy tests: flat walkable ground with a navigation mesh.
#include "ground_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/packages/packages.h"
#include "platform/physics/physics.h"
#include "test_support.h"

namespace sptest {

inline sp::SceneObject& addWalkableGround(sp::Scene& s, float size = 200.f) {
  return addGround(s, size);
}

// A clip player holding the usual enemy clips.
inline sp::ClipPlayer& addEnemyClips(sp::SceneObject& o) {
  auto& clips = o.addComponent<sp::ClipPlayer>();
  for (const char* n : {"idle", "walk", "run", "shootCanon", "shootRocket"})
    clips.addClip(sp::AnimationClip{n, 1.f, true, {}});
  clips.addClip(sp::AnimationClip{"death", 5.f, false, {}});
  clips.defaultClip = "idle";
  return clips;
}

}  // namespace sptest
