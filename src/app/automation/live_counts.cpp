#include "app/automation/live_counts.h"

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/state_dump.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_system.h"

namespace app::automation {

namespace {
// Adds to the caller's totals instead of returning its own, so one pair of counters runs through
// all roots and scenes. A root with two childless children adds 3 to objects.
void countTree(const sp::SceneObject& o, int& objects, int& components) {
  ++objects;
  components += static_cast<int>(o.components().size());
  for (const auto& ch : o.children()) countTree(*ch, objects, components);
}
}  // namespace

nlohmann::json liveCounts(sp::Engine& engine) {
  int objects = 0, components = 0;
  for (sp::Scene* s : engine.loadedScenes())
    for (const auto& root : s->roots()) countTree(*root, objects, components);
  // A system the engine does not have comes back null and is reported as 0, so the set of names
  // stays the same in every dump.
  auto* tweens = engine.system<sp::Tweens>();
  auto* physics = engine.system<sp::PhysicsWorld>();
  auto* nav = engine.system<sp::Navigation>();
  auto* audio = engine.system<sp::AudioSystem>();
  return {{"objects", objects},
          {"components", components},
          {"delayedCalls", engine.pendingCallCount()},
          {"routines", engine.runningRoutineCount()},
          {"tweens", tweens ? tweens->activeCount() : 0},
          {"physicsBodies", physics ? physics->bodyCount() : 0},
          {"navigationAgents", nav ? nav->agentCount() : 0},
          {"soundSources", audio ? audio->mixer().sourceCount() : 0}};
}

void addLiveCountsSection(sp::Engine& engine) {
  engine.stateDump().addSection("liveCounts", [&engine] { return liveCounts(engine); });
}

}  // namespace app::automation
