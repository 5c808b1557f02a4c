// Bodies and colliders: their settings, shapes and forces.
#include <btBulletDynamicsCommon.h>
#include "platform/physics/bullet_math.h"

#include <algorithm>

#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

using bullet::bt;
using bullet::vec;

// The first number is 1 and later ones only grow, so a lower number means a collider made earlier.
// Contact pairs are keyed by these numbers and overlap results are sorted by them.
std::uint64_t nextColliderOrder() {
  static std::uint64_t n = 0;
  return ++n;
}

// Smallest radius, or full box edge, handed to Bullet, so a zero size or scale still gives a shape
// with some volume.
constexpr float kMinSize = 1e-3f;

// Takes half extents of either sign and floors each at 0.0005. The caller owns the returned shape;
// buildColliderShape files it in the state that freeColliderShape later empties.
btBoxShape* makeBox(const Vec3& half) {
  Vec3 h = glm::max(glm::abs(half), Vec3(kMinSize * 0.5f));
  auto* s = new btBoxShape(bt(h));
  float smallest = std::min({h.x, h.y, h.z});
  // The margin shrinks with the box, because Bullet's usual 0.04 would be more than a thin box
  // has. With a smallest half extent of 0.05 the margin is 0.01; from 0.2 upwards it is the full
  // 0.04.
  s->setMargin(std::min(0.04f, smallest * 0.2f));
  return s;
}

PhysicsWorld* worldOf(Component& c) {
  return &PhysicsWorld::of(c.engine());
}

}  // namespace

// ---------------------------------------------------------------- shapes

bool buildColliderShape(Collider& c, ColliderState& st) {
  // The sign is dropped, so a mirrored object gets shapes of the same positive size. The scale is
  // baked into the shapes below, so they fit only the scale read here.
  Vec3 scale = glm::abs(c.object().transform().lossyScale());
  switch (c.shape()) {
    case ColliderShape::Box: {
      auto& b = static_cast<BoxCollider&>(c);
      st.shape = makeBox(b.size() * scale * 0.5f);
      break;
    }
    case ColliderShape::Sphere: {
      auto& s = static_cast<SphereCollider&>(c);
      // Bullet's sphere has one radius, so the largest axis decides: radius 0.5 under scale (1, 2,
      // 3) becomes 1.5. Collider::bounds() uses the same rule.
      float r = std::max(kMinSize, s.radius() * std::max({scale.x, scale.y, scale.z}));
      st.shape = new btSphereShape(r);
      break;
    }
    case ColliderShape::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction(), 0, 2);
      float along = scale[axis];
      // The two axes across the capsule come from wrapping round: for axis 1 they are 2 and 0. The
      // larger one scales the radius, since the cross section has to stay round.
      float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      float r = std::max(kMinSize, cap.radius() * across);
      // Our height runs from tip to tip, while Bullet wants only the straight part between the cap
      // centres. Height 2 with radius 0.5 gives 1; a height below the diameter gives 0, which is a
      // plain sphere.
      float h = std::max(0.f, cap.height() * along - 2.f * r);
      if (axis == 0)
        st.shape = new btCapsuleShapeX(r, h);
      else if (axis == 2)
        st.shape = new btCapsuleShapeZ(r, h);
      else
        st.shape = new btCapsuleShape(r, h);
      break;
    }
    case ColliderShape::Mesh: {
      auto& m = static_cast<MeshCollider&>(c);
      const auto& v = m.vertices();
      const auto& idx = m.indices();
      auto* tm = new btTriangleMesh();
      // Indices are used unchecked here, because setMesh has already dropped triangles that point
      // outside the vertex list.
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        tm->addTriangle(bt(v[idx[i]] * scale), bt(v[idx[i + 1]] * scale),
                        bt(v[idx[i + 2]] * scale));
      if (tm->getNumTriangles() == 0) {
        delete tm;
        log::warn(c.toString(), ": mesh collider without triangles stays out of the world");
        return false;
      }
      // Bullet's mesh shape refers to the triangle data without owning it, so the data is kept in
      // the state and has to outlive the shape. The triangles must all be added before the next
      // line, which builds the search tree from them.
      st.mesh = tm;
      st.shape = new btBvhTriangleMeshShape(tm, true);
      break;
    }
    case ColliderShape::Compound: {
      auto& cc = static_cast<CompoundCollider&>(c);
      if (cc.boxes().empty()) {
        log::warn(c.toString(), ": compound collider without boxes stays out of the world");
        return false;
      }
      auto* comp = new btCompoundShape(true, static_cast<int>(cc.boxes().size()));
      for (const auto& b : cc.boxes()) {
        btBoxShape* part = makeBox(b.size * scale * 0.5f);
        // The compound does not delete its children, so they are also listed here for
        // freeColliderShape.
        st.parts.push_back(part);
        comp->addChildShape(btTransform(bt(b.rotation), bt(b.center * scale)), part);
      }
      st.shape = comp;
      break;
    }
  }
  // Leads from the Bullet shape back to its collider. For a compound only the outer shape carries
  // the pointer, not the single boxes.
  st.shape->setUserPointer(&c);
  return true;
}

// The shape goes first because it still refers to the parts and the mesh data. Pointers are nulled
// and the list emptied, so a second call does nothing.
void freeColliderShape(ColliderState& st) {
  delete st.shape;
  st.shape = nullptr;
  for (auto* p : st.parts) delete p;
  st.parts.clear();
  delete st.mesh;
  st.mesh = nullptr;
}

// ---------------------------------------------------------------- colliders

Collider::Collider() : order_(nextColliderOrder()) {}

Collider::~Collider() {
  if (state_ && state_->world) state_->world->removeCollider(*this, false);
}

void Collider::onEnabled() {
  worldOf(*this)->addCollider(*this);
}

void Collider::onDisabled() {
  if (state_) state_->world->removeCollider(*this);
}

// The setters that change a shape end here. In the world the collider is rebuilt; outside it and
// not enabled, nothing happens and the new value simply waits in its member.
void Collider::refresh() {
  if (state_)
    state_->world->rebuildCollider(*this);
  else if (hookState().enabledDelivered)
    worldOf(*this)->addCollider(*this);  // a shape that failed before may work now
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  refresh();
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  refresh();
}

// Null while the collider is out of the world, even if its object carries a body.
Rigidbody* Collider::attachedRigidbody() const {
  return state_ ? state_->body : nullptr;
}

SceneObject& Collider::hitObject() const {
  Rigidbody* b = attachedRigidbody();
  return b ? b->object() : object();
}

// Worked out from the transform and the settings, not from Bullet, so it also answers for a
// collider that is out of the world.
Bounds Collider::bounds() const {
  const Transform& t = object().transform();
  Mat4 m = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(Mat4(1.f), t.lossyScale());
  Bounds local = localBounds();
  if (shape() == ColliderShape::Sphere) {
    // A sphere grows with the largest scale, whatever the turn.
    Vec3 s = glm::abs(t.lossyScale());
    float r = static_cast<const SphereCollider*>(this)->radius() * std::max({s.x, s.y, s.z});
    return {Vec3(m * Vec4(center(), 1.f)), Vec3(2.f * r)};
  }
  return Bounds::transformed(m, local.center, local.size);
}

BoxCollider::BoxCollider(const Vec3& size, const Vec3& c, bool trigger) : size_(size) {
  setCenter(c);
  setTrigger(trigger);
}

void BoxCollider::setSize(const Vec3& s) {
  size_ = s;
  refresh();
}

SphereCollider::SphereCollider(float radius, const Vec3& c, bool trigger) : radius_(radius) {
  setCenter(c);
  setTrigger(trigger);
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  refresh();
}

CapsuleCollider::CapsuleCollider(float radius, float height, const Vec3& c, int direction)
    : radius_(radius), height_(height), direction_(std::clamp(direction, 0, 2)) {
  setCenter(c);
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  refresh();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  refresh();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  refresh();
}

// The height is raised to at least the diameter, matching the sphere that buildColliderShape makes
// of a too short capsule. Radius 0.5, height 2 and direction 1 give a size of (1, 2, 1).
Bounds CapsuleCollider::localBounds() const {
  Vec3 size(radius_ * 2.f);
  size[direction_] = std::max(height_, radius_ * 2.f);
  return {center(), size};
}

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices) {
  setMesh(std::move(vertices), std::move(indices));
}

// Keeps whole triangles whose three indices are valid and leaves the vertex list as given. An
// empty result is allowed here; the shape build then refuses it and the collider stays out of the
// world.
void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
  std::vector<int> kept;
  kept.reserve(indices.size());
  int dropped = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool ok = true;
    for (int k = 0; k < 3; ++k)
      ok = ok && indices[i + k] >= 0 && indices[i + k] < static_cast<int>(vertices.size());
    if (!ok) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), indices.begin() + i, indices.begin() + i + 3);
  }
  // One or two indices left over at the end never enter the loop, so they count as one more
  // dropped triangle: 8 indices are two triangles and one dropped.
  if (dropped || indices.size() % 3)
    log::warn("MeshCollider: dropped ", dropped + (indices.size() % 3 ? 1 : 0),
              " triangles with indices outside the vertex list");
  vertices_ = std::move(vertices);
  indices_ = std::move(kept);
  refresh();
}

// Spans the whole vertex list, including vertices that no kept triangle uses. Without vertices it
// is a box of zero size at the centre.
Bounds MeshCollider::localBounds() const {
  if (vertices_.empty()) return {center(), Vec3(0.f)};
  Vec3 lo = vertices_.front(), hi = lo;
  for (const Vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  Bounds b = Bounds::fromMinMax(lo, hi);
  b.center += center();
  return b;
}

void CompoundCollider::setBoxes(std::vector<Box> boxes) {
  boxes_ = std::move(boxes);
  refresh();
}

Bounds CompoundCollider::localBounds() const {
  if (boxes_.empty()) return {center(), Vec3(0.f)};
  // The first box replaces the default bounds instead of growing them; otherwise whatever area
  // those cover would leak into the result.
  bool first = true;
  Bounds out;
  for (const Box& b : boxes_) {
    Mat4 m = glm::translate(Mat4(1.f), b.center) * glm::mat4_cast(b.rotation);
    Bounds part = Bounds::transformed(m, Vec3(0.f), b.size);
    if (first)
      out = part;
    else
      out.encapsulate(part);
    first = false;
  }
  // Box centres are relative to the collider's centre, so that offset is added once, after the
  // merge.
  out.center += center();
  return out;
}

// ---------------------------------------------------------------- bodies

Rigidbody::~Rigidbody() {
  if (state_ && state_->world) state_->world->removeBody(*this);
  // Looked at after removeBody, so a state that ends up parked on the way out of the world is
  // released as well.
  if (parked_ && parked_->world) parked_->world->freeParkedBody(*this);
}

void Rigidbody::onEnabled() {
  worldOf(*this)->addBody(*this);
}

void Rigidbody::onDisabled() {
  if (state_) state_->world->removeBody(*this);
}

// Pushes the members to the world's copy of the body. Out of the world there is nothing to push to
// and the setters only store.
void Rigidbody::applySettings() {
  if (state_) state_->world->bodySettingsChanged(*this);
}

void Rigidbody::setBodyType(BodyType t) {
  if (type_ == t) return;
  type_ = t;
  applySettings();
}

void Rigidbody::setMass(float m) {
  // Bullet reads zero mass as "does not move", so zero, negative and NaN values become 0.001
  // instead.
  mass_ = m > 0.f ? m : 1e-3f;
  applySettings();
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  applySettings();
}

void Rigidbody::setFreezeRotation(bool on) {
  if (freezeRotation_ == on) return;
  freezeRotation_ = on;
  // Spin the body already has is stopped here.
  if (on && state_) state_->rb->setAngularVelocity(btVector3(0, 0, 0));
  applySettings();
}

void Rigidbody::setDrag(float d) {
  drag_ = std::max(0.f, d);
  applySettings();
}

void Rigidbody::setAngularDrag(float d) {
  angularDrag_ = std::max(0.f, d);
  applySettings();
}

void Rigidbody::setKeepAwake(bool on) {
  if (keepAwake_ == on) return;
  keepAwake_ = on;
  applySettings();
}

void Rigidbody::setContinuousCollision(bool on) {
  if (ccd_ == on) return;
  ccd_ = on;
  applySettings();
}

void Rigidbody::setCenterOfMass(const Vec3& c) {
  com_ = c;
  if (state_) {
    // A Bullet body's origin is its centre of mass, so a new offset moves the Bullet transform
    // although the object itself stays where it is.
    state_->world->teleportBody(*this);
    // Children sit relative to the centre of mass: rebuild them around the new one.
    if (!state_->solids.empty()) state_->solids.front()->refresh();
  }
}

// The offset is in the object's unscaled space. With offset (0, 1, 0), scale 2, no turn and the
// object at (5, 0, 0), the result is (5, 2, 0).
Vec3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = object().transform();
  return t.position() + t.rotation() * (com_ * t.lossyScale());
}

Vec3 Rigidbody::velocity() const {
  return state_ ? vec(state_->rb->getLinearVelocity()) : storedVelocity_;
}

// The value is stored even without a Bullet body, and velocity() returns it until there is one.
void Rigidbody::setVelocity(const Vec3& v) {
  storedVelocity_ = v;
  if (!state_) return;
  state_->rb->setLinearVelocity(bt(v));
  // Bullet does not wake a body when its velocity is set, so a sleeping one would stay put. A zero
  // velocity is no reason to wake it.
  if (type_ == BodyType::Dynamic && glm::dot(v, v) > 0.f) state_->rb->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  return state_ ? vec(state_->rb->getAngularVelocity()) : storedAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  storedAngularVelocity_ = w;
  if (!state_) return;
  // With rotation frozen Bullet gets zero, while the stored member keeps the value asked for.
  state_->rb->setAngularVelocity(freezeRotation_ ? btVector3(0, 0, 0) : bt(w));
  if (type_ == BodyType::Dynamic && glm::dot(w, w) > 0.f) state_->rb->activate();
}

Vec3 Rigidbody::velocityAtStepStart() const {
  return state_ ? state_->stepStartVelocity : storedVelocity_;
}

// Linear velocity plus the turn about the centre of mass. Spinning at (0, 2, 0), a point 3 along x
// from the centre gains (0, 0, -6).
Vec3 Rigidbody::pointVelocity(const Vec3& p) const {
  return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

Vec3 Rigidbody::position() const {
  return object().transform().position();
}

void Rigidbody::setPosition(const Vec3& p) {
  object().transform().setPosition(p);
  if (state_) state_->world->teleportBody(*this);
}

Quat Rigidbody::rotation() const {
  return object().transform().rotation();
}

void Rigidbody::setRotation(const Quat& q) {
  object().transform().setRotation(q);
  if (state_) state_->world->teleportBody(*this);
}

// Only a dynamic body is teleported; for other types just the transform changes here, whereas
// setPosition teleports all types.
void Rigidbody::movePosition(const Vec3& p) {
  object().transform().setPosition(p);
  if (state_ && type_ == BodyType::Dynamic) state_->world->teleportBody(*this);
}

void Rigidbody::moveRotation(const Quat& q) {
  object().transform().setRotation(q);
  if (state_ && type_ == BodyType::Dynamic) state_->world->teleportBody(*this);
}

// Out of the world, or on a body that is not dynamic, the force is dropped and not kept for later.
// Forces act over the coming step, impulses change the velocity at once.
void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
  if (!state_ || type_ != BodyType::Dynamic) return;
  btRigidBody* rb = state_->rb;
  float m = mass_;
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(bt(f));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: 3 on a body of mass 1000 is
      // applied as 3000 and accelerates it by 3.
      rb->applyCentralForce(bt(f * m));
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(bt(f));
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(bt(f * m));
      break;
  }
  // Applying a force does not wake a body in Bullet, and a sleeping body would not respond.
  rb->activate();
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) {
  addForce(object().transform().rotation() * f, mode);
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
  if (!state_ || type_ != BodyType::Dynamic || freezeRotation_) return;
  btRigidBody* rb = state_->rb;
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(bt(t));
      break;
    case ForceMode::Acceleration:
      // Multiplying by mass cancels the mass but not the shape: how fast the body turns still
      // depends on how its mass is spread.
      rb->applyTorque(bt(t * mass_));
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(bt(t));
      break;
    case ForceMode::VelocityChange:
      rb->applyTorqueImpulse(bt(t * mass_));
      break;
  }
  rb->activate();
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
  if (!state_ || type_ != BodyType::Dynamic) return;
  btRigidBody* rb = state_->rb;
  // Bullet wants the lever arm from the centre of mass, in world axes. The further the force's
  // line passes from that centre, the more it turns the body.
  btVector3 rel = bt(p - worldCenterOfMass());
  float scale =
      (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.f;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    rb->applyForce(bt(f * scale), rel);
  else
    rb->applyImpulse(bt(f * scale), rel);
  rb->activate();
}

void Rigidbody::addExplosionForce(float force, const Vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!state_ || type_ != BodyType::Dynamic) return;
  Vec3 com = worldCenterOfMass();
  float d = glm::length(com - center);
  float scale = 1.f;
  if (radius > 0.f) {
    if (d > radius) return;
    // Strength falls off in a straight line: at distance 4 of radius 10 it is 0.6, at the edge 0.
    // A radius of zero or less means full strength at any distance.
    scale = 1.f - d / radius;
  }
  // The lowered centre changes only the direction; the falloff above uses the real one. With the
  // body at (4, 0, 0), the blast at the origin and a modifier of 3, the push goes along (0.8, 0.6,
  // 0).
  Vec3 from = center - Vec3(0.f, upwardsModifier, 0.f);
  Vec3 dir = com - from;
  float len = glm::length(dir);
  // A body right on the blast point has no direction of its own and is pushed straight up.
  dir = len > 1e-6f ? dir / len : Vec3(0.f, 1.f, 0.f);
  addForce(dir * (force * scale), mode);
}

bool Rigidbody::isSleeping() const {
  return state_ && state_->rb->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  // The forced form also activates static and kinematic bodies, which Bullet's plain activate()
  // passes over.
  if (state_) state_->rb->activate(true);
}

void Rigidbody::sleep() {
  if (!state_ || keepAwake_ || type_ != BodyType::Dynamic) return;
  // Velocities are cleared first, or the body would resume its old motion on waking.
  state_->rb->setLinearVelocity(btVector3(0, 0, 0));
  state_->rb->setAngularVelocity(btVector3(0, 0, 0));
  state_->rb->setActivationState(ISLAND_SLEEPING);
}

// Solid colliders first, then triggers. The list is a copy, so a caller may add or remove
// colliders while walking it.
std::vector<Collider*> Rigidbody::attachedColliders() const {
  std::vector<Collider*> out;
  if (!state_) return out;
  out = state_->solids;
  out.insert(out.end(), state_->triggers.begin(), state_->triggers.end());
  return out;
}

// An existing body is returned as it is; mass and type are then ignored.
Rigidbody& addRigidbody(SceneObject& obj, float mass, BodyType type) {
  if (Rigidbody* existing = obj.getComponent<Rigidbody>()) return *existing;
  return obj.addComponent<Rigidbody>(mass, type);
}

}  // namespace sp
