#include "platform/nav/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_state.h"
#include "platform/physics/physics.h"

namespace sp {

// Sized to the same limit the crowd is initialised with, so an index returned by addAgent fits
// without a check.
Navigation::Crowd::Crowd() : sent(kMaxAgents) {}

Navigation::Crowd::~Crowd() {
  dtFreeCrowd(crowd);
}

Navigation::Navigation(Engine& engine) : engine_(engine) {
  cache_.setFolder(engine.paths().persistentFile("navmesh"));
  engine.stateDump().addSection("navigation", [this] {
    return nlohmann::json{{"hasMesh", hasMesh()},
                          {"polygons", mesh_ ? mesh_->polygonCount() : 0},
                          {"agents", agentCount()}};
  });
}

Navigation::~Navigation() {
  engine_.stateDump().removeSection("navigation");
  for (auto& j : jobs_) j.bytes.wait();
  for (NavAgent* a : agents_) a->crowdIndex = -1;
}

Navigation& Navigation::of(Engine& engine) {
  if (auto* n = engine.system<Navigation>()) return *n;
  return engine.addSystem<Navigation>(engine);
}

bool Navigation::hasMesh() const {
  return mesh_ && mesh_->valid();
}

NavGeometry Navigation::sceneGeometry(std::uint32_t layerMask) const {
  NavGeometry g;
  auto colliders = engine_.findObjectsOfType<Collider>();
  // Sorting fixes the order of the geometry, whatever order the search returns the colliders in.
  std::sort(colliders.begin(), colliders.end(), [](const Collider* a, const Collider* b) {
    return a->creationOrder() < b->creationOrder();
  });
  for (Collider* c : colliders) {
    // Colliders attached to a rigidbody may move, so they are kept out of the fixed mesh.
    if (!c->enabled() || !c->inWorld() || c->isTrigger() || c->attachedRigidbody()) continue;
    if (!(layerMask & layerBit(c->object().layer()))) continue;
    const Transform& t = c->object().transform();
    Mat4 m = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()) *
             glm::scale(Mat4(1.f), t.lossyScale());
    switch (c->shape()) {
      case ColliderShape::Box: {
        auto* b = static_cast<BoxCollider*>(c);
        g.addBox(m, b->center(), b->size());
        break;
      }
      case ColliderShape::Mesh: {
        auto* mc = static_cast<MeshCollider*>(c);
        g.addTriangles(m * glm::translate(Mat4(1.f), mc->center()), mc->vertices(), mc->indices());
        break;
      }
      case ColliderShape::Compound: {
        auto* cc = static_cast<CompoundCollider*>(c);
        // Each box turns about its own centre: the offset and rotation go into the placement, and
        // the box itself is centred on zero.
        for (const auto& b : cc->boxes())
          g.addBox(
              m * glm::translate(Mat4(1.f), c->center() + b.center) * glm::mat4_cast(b.rotation),
              Vec3(0.f), b.size);
        break;
      }
      default: {
        // Round shapes block as their box.
        Bounds lb = c->localBounds();
        g.addBox(m, lb.center, lb.size);
        break;
      }
    }
  }
  return g;
}

bool Navigation::buildFromScene(const NavMeshBuildSettings& settings) {
  return build(sceneGeometry(settings.layerMask), settings);
}

bool Navigation::build(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  auto m = std::make_unique<NavMesh>();
  if (!m->build(geometry, settings)) return false;
  mesh_ = std::move(m);
  meshKey_ = 0;
  resetCrowd();
  log::info("Navigation mesh built: ", mesh_->polygonCount(), " polygons");
  return true;
}

bool Navigation::load(const std::vector<std::uint8_t>& bytes) {
  auto m = std::make_unique<NavMesh>();
  if (!m->load(bytes)) return false;
  mesh_ = std::move(m);
  meshKey_ = 0;
  resetCrowd();
  return true;
}

void Navigation::clear() {
  for (NavAgent* a : agents_) a->crowdIndex = -1;
  crowd_.reset();
  mesh_.reset();
  meshKey_ = 0;
  wantedKey_ = 0;
}

bool Navigation::adoptBytes(std::uint64_t key, const std::vector<std::uint8_t>& bytes,
                            const NavMeshBuildSettings& settings) {
  auto m = std::make_unique<NavMesh>();
  if (!m->load(bytes, settings)) return false;
  mesh_ = std::move(m);
  meshKey_ = key;
  resetCrowd();
  return true;
}

Navigation::Prepared Navigation::prepareFromScene(const NavMeshBuildSettings& settings,
                                                  bool background) {
  NavGeometry g = sceneGeometry(settings.layerMask);
  std::uint64_t key = navMeshKey(g, settings);
  if (hasMesh() && meshKey_ == key) {
    // The same city again (a retry): the mesh stands, the old level's agents are gone.
    wantedKey_ = 0;
    resetCrowd();
    return Prepared::Kept;
  }
  clear();
  if (auto bytes = cache_.find(key)) {
    if (adoptBytes(key, *bytes, settings)) {
      log::info("Navigation mesh from the cache: ", mesh_->polygonCount(), " polygons");
      return Prepared::Cached;
    }
    log::warn("Navigation mesh cache: the cached mesh does not load; building it again");
    cache_.drop(key);
  }
  if (!background) {
    auto m = std::make_unique<NavMesh>();
    if (!m->build(g, settings)) return Prepared::Failed;
    cache_.store(key, m->data());
    mesh_ = std::move(m);
    meshKey_ = key;
    resetCrowd();
    log::info("Navigation mesh built: ", mesh_->polygonCount(), " polygons");
    return Prepared::Built;
  }
  wantedKey_ = key;
  bool running =
      std::any_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
  if (!running) {
    // The mesh is taken on the main thread at the start of the frame after the build ends,
    // through the main-thread queue: a recording notes that frame and its replay takes the
    // mesh at the same one, however long the build takes there.
    MainThreadQueue* queue = &engine_.mainThreadQueue();
    jobs_.push_back({key, settings,
                     std::async(std::launch::async, [this, queue, key, g = std::move(g), settings] {
                       NavMesh m;
                       auto bytes = m.build(g, settings) ? m.data() : std::vector<std::uint8_t>{};
                       queue->post([this, key] { collectBuild(key); }, WorkSource::Navigation);
                       return bytes;
                     })});
  }
  return Prepared::Building;
}

bool Navigation::building() const {
  return wantedKey_ != 0;
}

void Navigation::finishBuilding() {
  while (!jobs_.empty()) takeBuild(0);
}

// A finished build's job, if it was not taken yet (the quit waits for every build).
void Navigation::collectBuild(std::uint64_t key) {
  for (std::size_t i = 0; i < jobs_.size(); ++i)
    if (jobs_[i].key == key) return takeBuild(i);
}

void Navigation::takeBuild(std::size_t i) {
  Job& j = jobs_[i];
  std::vector<std::uint8_t> bytes = j.bytes.get();
  std::uint64_t key = j.key;
  NavMeshBuildSettings settings = j.settings;
  jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
  // A level left before its build ended still gets its mesh cached for the next visit.
  if (!bytes.empty()) cache_.store(key, bytes);
  if (key != wantedKey_) return;
  wantedKey_ = 0;
  bool ok = !bytes.empty() && adoptBytes(key, bytes, settings);
  if (ok)
    log::info("Navigation mesh built in the background: ", mesh_->polygonCount(), " polygons");
  else
    log::error("Navigation mesh: the background build made no mesh");
  meshReady.raise(ok);
}

void Navigation::resetCrowd() {
  for (NavAgent* a : agents_) a->crowdIndex = -1;
  crowd_ = std::make_unique<Crowd>();
  crowd_->crowd = dtAllocCrowd();
  if (!crowd_->crowd || !crowd_->crowd->init(kMaxAgents, kMaxAgentRadius, mesh_->impl().nav)) {
    log::error("Navigation: could not start the crowd");
    crowd_.reset();
    return;
  }
  // Medium-quality avoidance for every agent.
  dtObstacleAvoidanceParams p = *crowd_->crowd->getObstacleAvoidanceParams(0);
  // Changes a copy of slot 0's existing values, the slot paramsOf selects through
  // obstacleAvoidanceType. Divisions, rings and depth set how many velocities are sampled per
  // agent, and so the cost of avoidance.
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd_->crowd->setObstacleAvoidanceParams(0, &p);
}

bool Navigation::samplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
  return hasMesh() && mesh_->samplePosition(point, maxDistance, out);
}

bool Navigation::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  return hasMesh() && mesh_->findPath(from, to, corners);
}

void Navigation::addAgent(NavAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}

void Navigation::removeAgent(NavAgent& a) {
  if (crowd_ && a.crowdIndex >= 0) crowd_->crowd->removeAgent(a.crowdIndex);
  a.crowdIndex = -1;
  std::erase(agents_, &a);
}

namespace {

dtCrowdAgentParams paramsOf(const NavAgent& a) {
  dtCrowdAgentParams p{};
  // The upper limit is the radius the crowd was initialised for, so a larger agent is treated as
  // one of kMaxAgentRadius.
  p.radius = std::clamp(a.radius, 0.05f, Navigation::kMaxAgentRadius);
  p.height = std::max(0.1f, a.height);
  p.maxAcceleration = std::max(0.f, a.acceleration);
  // Stopping works through a top speed of zero: the value differs from the one last sent, so
  // updateAgents passes it on.
  p.maxSpeed = a.isStopped() ? 0.f : std::max(0.f, a.speed);
  p.collisionQueryRange = p.radius * 12.f;
  p.pathOptimizationRange = p.radius * 30.f;
  p.separationWeight = 2.f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = const_cast<NavAgent*>(&a);
  return p;
}

// Compares what paramsOf fills in. A parameter newly set there must be added here too, or a change
// to it alone would never reach an agent already in the crowd.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange &&
         a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
         a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

// Facing a horizontal direction (x, z) of unit length: a turn about the vertical, the same
// rotation lookRotation gives, made from half-angle formulas instead of a matrix.
Quat yawFacing(float x, float z) {
  // With z as the cosine of the yaw, w is cos(yaw/2) and y is sin(yaw/2) with the sign of x.
  // Facing x=1, z=0 gives w = y = 0.707, a 90 degree turn. The max calls keep rounding just past 1
  // from producing a NaN.
  float w = std::sqrt(std::max(0.f, (1.f + z) * 0.5f));
  float y = std::copysign(std::sqrt(std::max(0.f, (1.f - z) * 0.5f)), x);
  return Quat(w, 0.f, y, 0.f);
}

// Turns the agent towards where it walks by at most its angular speed. Most frames the turn
// ends within the frame (it already faces nearly that way): that is told from the
// quaternions' dot product against the cosine of half the frame's largest turn, kept per
// agent, so the angle itself is only worked out while an agent is really turning.
void turn(NavAgent& a, Transform& t, float x, float z, float dt) {
  float step = a.angularSpeed * dt;
  if (step != a.turnStep_) {
    a.turnStep_ = step;
    a.turnCos_ = std::cos(std::clamp(step, 0.f, 360.f) * 0.5f * math::kDegToRad);
  }
  Quat from = t.rotation();
  Quat want = yawFacing(x, z);
  // The dot product is the cosine of half the angle between the rotations. At 120 degrees per
  // second and dt 1/60 the step is 2 degrees and turnCos_ is cos(1°) = 0.99985; 1.5 degrees left
  // gives 0.99991, so the turn ends now. fabs is needed because q and -q are the same rotation.
  bool reached = std::fabs(glm::dot(glm::normalize(from), want)) >= a.turnCos_;
  t.setRotation(reached ? want : math::rotateTowards(from, want, step));
}

}  // namespace

void Navigation::onUpdate() {
  if (!agents_.empty()) updateAgents(engine_.time().deltaTime());
}

void Navigation::updateAgents(float dt) {
  if (!crowd_) return;
  dtCrowd* crowd = crowd_->crowd;
  const float* ext = crowd->getQueryHalfExtents();
  // Join the crowd, follow moves made by code, pass on settings and requests.
  for (NavAgent* a : std::vector<NavAgent*>(agents_)) {
    Transform& t = a->object().transform();
    Vec3 pos = t.position();
    // A position other than the one written last frame means code moved the object. The agent
    // leaves the crowd and rejoins below at the new place, in the same pass.
    if (a->crowdIndex >= 0 && a->written_ && pos != a->lastWritten_) {
      crowd->removeAgent(a->crowdIndex);
      a->crowdIndex = -1;
    }
    if (a->crowdIndex < 0) {
      dtCrowdAgentParams p = paramsOf(*a);
      a->crowdIndex = crowd->addAgent(&pos.x, &p);
      // The crowd is full; crowdIndex stays negative, so joining is tried again at the next
      // update.
      if (a->crowdIndex < 0) continue;
      crowd_->sent[static_cast<std::size_t>(a->crowdIndex)] = p;
      // A fresh place has no target, so an agent that was under way asks for its destination
      // again.
      a->wantsMove_ = a->hasPath_;
      a->written_ = false;
    } else {
      dtCrowdAgentParams p = paramsOf(*a);
      dtCrowdAgentParams& sent = crowd_->sent[static_cast<std::size_t>(a->crowdIndex)];
      if (!sameParams(p, sent)) {
        crowd->updateAgentParameters(a->crowdIndex, &p);
        sent = p;
      }
    }
    if (a->wantsMove_) {
      a->wantsMove_ = false;
      dtPolyRef ref = 0;
      float nearest[3];
      crowd->getNavMeshQuery()->findNearestPoly(&a->destination_.x, ext, crowd->getFilter(0), &ref,
                                                nearest);
      // ref stays 0 when no polygon lies within the query extents around the destination, and then
      // no move is requested.
      if (ref && !a->isStopped())
        crowd->requestMoveTarget(a->crowdIndex, ref, nearest);
      else if (a->isStopped())
        crowd->resetMoveTarget(a->crowdIndex);
    }
  }
  if (dt > 0.f) crowd->update(dt, nullptr);
  // Move the objects, turn them, and stop those that are close enough.
  for (NavAgent* a : std::vector<NavAgent*>(agents_)) {
    if (a->crowdIndex < 0) continue;
    const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex);
    if (!ag || !ag->active) continue;
    Transform& t = a->object().transform();
    Vec3 np{ag->npos[0], ag->npos[1], ag->npos[2]};
    Vec3 v{ag->vel[0], 0.f, ag->vel[2]};
    t.setPosition(np);
    float speed = glm::length(v);
    if (a->updateRotation && speed > 0.1f && dt > 0.f) turn(*a, t, v.x / speed, v.z / speed, dt);
    // Read back rather than copied from np, so rounding inside the transform is not mistaken next
    // frame for a move made by code.
    a->lastWritten_ = t.position();
    a->written_ = true;
    // Distance counts only once the target is valid, as the corners may not lead to the
    // destination before that. A stopping distance of 0 still ends the path at 0.05.
    if (a->hasPath_ && !a->isStopped() && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        pathLeft(ag, a->lastWritten_, a->destination_) <= std::max(a->stoppingDistance, 0.05f)) {
      crowd->resetMoveTarget(a->crowdIndex);
      // Arrived: stand still rather than coast past the stopping distance.
      dtCrowdAgent* e = crowd->getEditableAgent(a->crowdIndex);
      for (int k = 0; k < 3; ++k) e->vel[k] = e->nvel[k] = e->dvel[k] = 0.f;
      a->hasPath_ = false;
    }
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) a->hasPath_ = false;
  }
}

}  // namespace sp
