/*
 * Connects a scene object to an agent in the Detour crowd that Navigation owns. Commands mostly
 * set flags here, with wantsMove_ marking a move request still to be made, while queries read the
 * live crowd agent through crowdIndex. A negative index means there is no crowd agent, and the
 * queries then fall back to the transform or to zero.
 */
#include "platform/nav/nav_agent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/nav/nav_state.h"
#include "platform/nav/navigation.h"
#include "platform/physics/rigidbody.h"

namespace sp {

namespace {

// Returns null for a missing crowd, a negative index or an inactive slot, so callers need one null
// test.
const dtCrowdAgent* crowdAgent(const NavAgent& a, Navigation& nav) {
  if (a.crowdIndex < 0 || !nav.crowd()) return nullptr;
  const dtCrowdAgent* ag = nav.crowd()->crowd->getAgent(a.crowdIndex);
  return ag && ag->active ? ag : nullptr;
}

}  // namespace

void NavAgent::onEnabled() {
  SceneObject& o = object();
  if (!o.getComponent<Rigidbody>()) o.addComponent<Rigidbody>(1.f, BodyType::Kinematic);
  written_ = false;
  Navigation::of(engine()).addAgent(*this);
}

void NavAgent::onDisabled() {
  if (auto* nav = engine().system<Navigation>()) nav->removeAgent(*this);
  hasPath_ = false;
}

bool NavAgent::setDestination(const Vec3& target) {
  Navigation& nav = Navigation::of(engine());
  Vec3 snapped;
  // The 10 metre search only tests that a mesh is near; destination_ keeps the point as it was
  // asked for, not the snapped one.
  if (!isActiveAndEnabled() || !nav.hasMesh() || !nav.samplePosition(target, 10.f, snapped)) {
    if (!warnedOffMesh_)
      log::warn(toString(), ": cannot go to (", target.x, ", ", target.y, ", ", target.z,
                "): no navigation mesh there");
    warnedOffMesh_ = true;
    return false;
  }
  destination_ = target;
  hasPath_ = true;
  wantsMove_ = true;
  return true;
}

void NavAgent::setStopped(bool s) {
  if (stopped_ == s) return;
  stopped_ = s;
  if (hasPath_) wantsMove_ = true;  // resume asks again; stop clears the target
}

void NavAgent::resetPath() {
  hasPath_ = false;
  wantsMove_ = false;
  Navigation& nav = Navigation::of(engine());
  if (crowdAgent(*this, nav)) nav.crowd()->crowd->resetMoveTarget(crowdIndex);
}

bool NavAgent::pathPending() const {
  // A request not yet handed over counts as pending, as do the crowd's own states before a path is
  // ready.
  if (wantsMove_) return true;
  const dtCrowdAgent* ag = crowdAgent(*this, Navigation::of(engine()));
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

// Sums the legs from the agent through its known corners. Without a valid path or corners it
// returns the straight distance, so callers get a usable figure while a path is pending.
float pathLeft(const dtCrowdAgent* ag, const Vec3& pos, const Vec3& destination) {
  if (!ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
    return glm::length(destination - pos);
  Vec3 prev{ag->npos[0], ag->npos[1], ag->npos[2]};
  float d = 0.f;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 c{ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]};
    d += glm::length(c - prev);
    prev = c;
  }
  // The crowd keeps just the next few corners. If the last one is not the end of the path, the
  // rest is taken as a straight line to the target, so the result can be shorter than the real
  // walk.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    Vec3 target{ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]};
    d += glm::length(target - prev);
  }
  return d;
}

float NavAgent::remainingDistance() const {
  if (!hasPath_) return 0.f;
  return pathLeft(crowdAgent(*this, Navigation::of(engine())), object().transform().position(),
                  destination_);
}

Vec3 NavAgent::velocity() const {
  const dtCrowdAgent* ag = crowdAgent(*this, Navigation::of(engine()));
  return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.f);
}

bool NavAgent::isOnNavMesh() const {
  Navigation& nav = Navigation::of(engine());
  if (crowdAgent(*this, nav)) return true;
  Vec3 p;
  // Searches twice the radius, and at least 1 metre: radius 0.5 gives 1, radius 2 gives 4.
  return nav.samplePosition(object().transform().position(), std::max(radius, 0.5f) * 2.f, p);
}

bool NavAgent::warp(const Vec3& position) {
  Navigation& nav = Navigation::of(engine());
  Vec3 p;
  if (!nav.samplePosition(position, 2.f, p)) return false;
  object().transform().setPosition(p);
  // The crowd keeps its own position for the agent, so the old entry is dropped after the jump.
  // With the index at -1, crowdAgent returns null until a new index is assigned.
  if (nav.crowd() && crowdIndex >= 0) {
    nav.crowd()->crowd->removeAgent(crowdIndex);
    crowdIndex = -1;
  }
  return true;
}

}  // namespace sp
