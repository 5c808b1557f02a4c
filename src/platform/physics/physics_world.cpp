#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include "platform/physics/bullet_math.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/state_dump.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_state.h"

namespace sp {

namespace {

using bullet::bt;
using bullet::pose;
using bullet::quat;
using bullet::vec;

// Solver passes per step: enough for crates and cars at 0.02 s.
constexpr int kSolverIterations = 6;

ObjKind kindOf(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return ObjKind::Dynamic;
    case BodyType::Kinematic:
      return ObjKind::Kinematic;
    case BodyType::Static:
      return ObjKind::Static;
  }
  // Reached only by a value outside the named enumerators, which then counts as static.
  return ObjKind::Static;
}

// Decides which pairs Bullet looks at: the same rules that decide which notices exist, so no
// time goes into pairs nobody hears about (and kinematic or static sides still meet triggers).
struct PairFilter : btOverlapFilterCallback {
  // Borrowed, not owned. It must be set before the filter is installed, since the layer test reads
  // it without a null check.
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* a = o0 ? static_cast<ObjInfo*>(o0->getUserPointer()) : nullptr;
    auto* b = o1 ? static_cast<ObjInfo*>(o1->getUserPointer()) : nullptr;
    // An object without an ObjInfo has no layer or kind to go by, so Bullet's own group and mask
    // test decides, and both sides have to agree.
    if (!a || !b) {
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    // A trigger riding on a body must not meet that body's own solids. Scenery has a null body, so
    // two pieces of scenery are not taken for one body here.
    if (a->body && a->body == b->body) return false;
    // One direction is enough to look up because setLayersCollide writes both halves of the
    // matrix. Layers outside 0 to 31 have no row or bit, so they skip the test.
    if (a->layer >= 0 && a->layer < 32 && b->layer >= 0 && b->layer < 32 &&
        !(impl->layerMatrix[a->layer] & (1u << b->layer)))
      return false;
    // A trigger pair needs just one side that is not static: a trigger on a kinematic body meets
    // static scenery, while a scenery trigger ignores static scenery.
    if (a->trigger || b->trigger) return a->kind != ObjKind::Static || b->kind != ObjKind::Static;
    // Solid pairs need a dynamic side, because nothing else can be pushed. Two kinematic bodies,
    // or a kinematic one and a wall, are dropped here.
    return a->kind == ObjKind::Dynamic || b->kind == ObjKind::Dynamic;
  }
};

// Placement of a collider's shape in the world (its object's pose plus its centre).
void shapeWorldPose(const Collider& c, Vec3& pos, Quat& rot) {
  const Transform& t = c.object().transform();
  rot = t.rotation();
  // The centre is in local units, so it is scaled first and then rotated. With centre (1, 0, 0),
  // scale 2 and a quarter turn about Y, the shape sits at the object's position plus (0, 0, -2).
  pos = t.position() + rot * (c.center() * t.lossyScale());
}

// Pose of the body as Bullet sees it. Bullet takes a body's origin as its centre of mass, so the
// frame is the object's pose shifted there; onPhysicsStep undoes the same shift when it copies
// poses back.
void bodyFrame(const Rigidbody& b, Vec3& pos, Quat& rot) {
  const Transform& t = b.object().transform();
  rot = t.rotation();
  pos = t.position() + rot * (b.centerOfMass() * t.lossyScale());
}

// Puts the Bullet body where its object's transform says, with nothing to interpolate from.
void placeAtTransform(const Rigidbody& b, BodyState& bs) {
  Vec3 p;
  Quat q;
  bodyFrame(b, p, q);
  bs.rb->setWorldTransform(pose(p, q));
  bs.rb->setInterpolationWorldTransform(bs.rb->getWorldTransform());
  // A body remembers the transform's own position, not the shifted frame, because syncTransforms
  // compares it with the transform. A standalone collider remembers its shape pose instead.
  bs.lastPos = b.object().transform().position();
  bs.lastRot = b.object().transform().rotation();
  bs.syncedStamp = Transform::currentStamp();
}

}  // namespace

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  Impl& I = *impl_;
  I.config = new btDefaultCollisionConfiguration();
  I.dispatcher = new btCollisionDispatcher(I.config);
  I.broadphase = new btDbvtBroadphase();
  I.solver = new btSequentialImpulseConstraintSolver();
  I.world = new btDiscreteDynamicsWorld(I.dispatcher, I.broadphase, I.solver, I.config);
  I.world->setGravity(btVector3(0, -9.81f, 0));
  I.world->getSolverInfo().m_numIterations = kSolverIterations;
  auto* f = new PairFilter();
  f->impl = &I;
  I.filter = f;
  I.world->getPairCache()->setOverlapFilterCallback(f);
  std::fill(std::begin(I.layerMatrix), std::end(I.layerMatrix), kAllLayers);
  engine.stateDump().addSection("physics", [this] {
    return nlohmann::json{{"bodies", bodyCount()},
                          {"colliders", colliderCount()},
                          {"touchingPairs", touchingPairCount()},
                          {"steps", steps_}};
  });
}

PhysicsWorld::~PhysicsWorld() {
  Impl& I = *impl_;
  engine_.stateDump().removeSection("physics");
  // Whatever is still registered leaves quietly (the engine is going away).
  I.pairs.clear();
  for (Collider* c : std::vector<Collider*>(I.colliders)) {
    ColliderState* st = c->state();
    if (st->object) {
      I.world->removeCollisionObject(st->object);
      delete st->object;
    }
    freeColliderShape(*st);
    delete st;
    c->setState(nullptr);
  }
  for (Rigidbody* b : std::vector<Rigidbody*>(I.parked)) {
    BodyState* bs = b->parkedState();
    delete bs->rb;
    delete bs->compound;
    delete bs;
    b->setParkedState(nullptr);
  }
  for (Rigidbody* b : std::vector<Rigidbody*>(I.bodies)) {
    BodyState* bs = b->state();
    for (auto* a : bs->actions) I.world->removeAction(a);
    if (bs->inBulletWorld) I.world->removeRigidBody(bs->rb);
    delete bs->rb;
    delete bs->compound;
    delete bs;
    b->setState(nullptr);
  }
  delete I.world;
  delete I.filter;
  delete I.solver;
  delete I.broadphase;
  delete I.dispatcher;
  delete I.config;
}

// Returns the engine's physics world and adds one on first use, so callers need no set-up step.
PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (auto* w = engine.system<PhysicsWorld>()) return *w;
  return engine.addSystem<PhysicsWorld>(engine);
}

Vec3 PhysicsWorld::gravity() const {
  return vec(impl_->world->getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->world->setGravity(bt(g));
  for (Rigidbody* b : impl_->bodies) {
    if (!b->useGravity()) b->state()->rb->setGravity(btVector3(0, 0, 0));
    // A sleeping body is not simulated and would hang where it rests after the pull has changed,
    // so it is woken.
    b->state()->rb->activate();
  }
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  // Out-of-range layers are ignored; shifting a 32-bit value by 32 or more, or by a negative
  // amount, is undefined. For layers 2 and 5 the calls below change bit 5 of row 2 and bit 2 of
  // row 5.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  auto set = [&](int x, int y) {
    if (collide)
      impl_->layerMatrix[x] |= (1u << y);
    else
      impl_->layerMatrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (impl_->layerMatrix[a] >> b) & 1u;
}

int PhysicsWorld::bodyCount() const {
  return static_cast<int>(impl_->bodies.size());
}
int PhysicsWorld::colliderCount() const {
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::touchingPairCount() const {
  return static_cast<int>(impl_->pairs.size());
}

// ---------------------------------------------------------------- registration

namespace {

// Makes the separate Bullet object for a collider that is not part of a body's shape. The state's
// shape must be built already, and attach has reset its info beforehand.
void addStandalone(PhysicsWorld::Impl& I, Collider& c, ColliderState& st, Rigidbody* body) {
  auto* o = new btCollisionObject();
  o->setCollisionShape(st.shape);
  st.info.collider = &c;
  st.info.trigger = c.isTrigger();
  st.info.layer = c.object().layer();
  st.info.body = body;
  st.info.kind = body ? kindOf(body->bodyType()) : ObjKind::Static;
  int flags = 0;
  if (body) {
    // The object is kinematic even when its body is dynamic, because its placement is written from
    // the transform and not simulated. The info keeps the body's real kind, and that is what
    // PairFilter reads.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    o->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    // Scenery sleeps, as Bullet's own static bodies do, so resting bodies cost nothing.
    o->setActivationState(ISLAND_SLEEPING);
  }
  // Overlaps are still detected, but the solver does not push anything apart.
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Points into the heap-allocated state, so that state must outlive the object. Resetting the
  // info by assignment keeps the address valid.
  o->setUserPointer(&st.info);
  shapeWorldPose(c, st.lastPos, st.lastRot);
  st.syncedStamp = Transform::currentStamp();
  o->setWorldTransform(pose(st.lastPos, st.lastRot));
  o->setInterpolationWorldTransform(o->getWorldTransform());
  st.object = o;
  // Every object enters with the same group and a full mask, so Bullet's group test always passes
  // and the decision is left to PairFilter.
  I.world->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void removeStandalone(PhysicsWorld::Impl& I, ColliderState& st) {
  if (!st.object) return;
  I.world->removeCollisionObject(st.object);
  delete st.object;
  st.object = nullptr;
}

// Applies a body's settings to its Bullet body (which must be out of the Bullet world).
void applyBodySettings(PhysicsWorld::Impl& I, Rigidbody& b, BodyState& bs) {
  btRigidBody* rb = bs.rb;
  bs.info.kind = kindOf(b.bodyType());
  // The old kind bits are cleared so that a change of type cannot leave both set. The result is
  // written back after setMassProps, which itself marks a body of zero mass as static and would
  // otherwise leave a kinematic body with both flags.
  int flags = rb->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  btVector3 inertia(0, 0, 0);
  if (b.bodyType() == BodyType::Dynamic) {
    // Bullet treats zero mass as immovable, so a dynamic body with no positive mass gets a tiny
    // one instead.
    float m = b.mass() > 0.f ? b.mass() : 1e-3f;
    // The compound is counted even if the body uses its single shape directly, since
    // rebuildCompound adds the child in both cases. With no shape yet, a unit box stands in: a
    // mass of 6 gives an inertia of 1 on each axis.
    if (bs.compound->getNumChildShapes() > 0)
      rb->getCollisionShape()->calculateLocalInertia(m, inertia);
    else
      inertia = btVector3(m, m, m) * (1.f / 6.f);  // a unit box
    rb->setMassProps(m, inertia);
    rb->setActivationState(b.keepAwake() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  } else {
    rb->setMassProps(0.f, inertia);
    flags |= b.bodyType() == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                 : btCollisionObject::CF_STATIC_OBJECT;
    rb->setActivationState(b.bodyType() == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }
  rb->setCollisionFlags(flags);
  rb->updateInertiaTensor();
  // Bullet keeps (1 - damping) of the speed per second, so this mapping leaves 1 / (1 + drag) of
  // it. A drag of 3 becomes a damping of 0.75, and a quarter of the speed remains after one
  // second. Damping thus stays below 1 for ordinary drags.
  float lin = b.drag() > 0.f ? b.drag() / (1.f + b.drag()) : 0.f;
  float ang = b.angularDrag() > 0.f ? b.angularDrag() / (1.f + b.angularDrag()) : 0.f;
  rb->setDamping(std::min(lin, 1.f), std::min(ang, 1.f));
  rb->setAngularFactor(b.freezeRotation() ? 0.f : 1.f);
  int bflags = rb->getFlags();
  if (b.useGravity())
    bflags &= ~BT_DISABLE_WORLD_GRAVITY;
  else
    bflags |= BT_DISABLE_WORLD_GRAVITY;
  rb->setFlags(bflags);
  if (b.continuousCollision()) {
    btVector3 lo, hi;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // The thinnest side decides when tunnelling becomes possible. Extents of 1, 1 and 0.2 give a
    // threshold of 0.1 and a sphere radius of 0.08, so sweeping starts once a step moves the body
    // more than 0.1. The floor of 0.01 keeps an empty shape from giving a threshold of zero, which
    // would switch sweeping off.
    float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
    rb->setCcdMotionThreshold(smallest * 0.5f);
    rb->setCcdSweptSphereRadius(smallest * 0.4f);
  } else {
    rb->setCcdMotionThreshold(0.f);
  }
}

void enterWorld(PhysicsWorld::Impl& I, Rigidbody& b, BodyState& bs) {
  if (bs.inBulletWorld) return;
  I.world->addRigidBody(bs.rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  // Bullet skips bodies flagged against world gravity when it hands gravity out on entry, so a
  // pull left from an earlier setting has to be cleared by hand.
  if (!b.useGravity()) bs.rb->setGravity(btVector3(0, 0, 0));
  bs.inBulletWorld = true;
}

void leaveWorld(PhysicsWorld::Impl& I, BodyState& bs) {
  if (!bs.inBulletWorld) return;
  I.world->removeRigidBody(bs.rb);
  bs.inBulletWorld = false;
}

// Rebuilds a body's shape from its solid colliders at their current placement. A single
// collider sitting at the body's frame is used as it is (no compound in between).
void rebuildCompound(PhysicsWorld::Impl& I, Rigidbody& b, BodyState& bs) {
  btVector3 lin = bs.rb->getLinearVelocity(), ang = bs.rb->getAngularVelocity();
  // The settings applied below need the body out of the world. Coming back in also makes Bullet
  // build its pairs anew for the new shape.
  leaveWorld(I, bs);
  auto* compound = new btCompoundShape(true, static_cast<int>(bs.solids.size()));
  Vec3 bp;
  Quat br;
  bodyFrame(b, bp, br);
  Quat inv = glm::inverse(br);
  btCollisionShape* direct = nullptr;
  for (Collider* c : bs.solids) {
    Vec3 cp;
    Quat cr;
    shapeWorldPose(*c, cp, cr);
    btCollisionShape* s = c->state()->shape;
    // This is how colliderOf gets from a shape that was hit back to its collider, whether the
    // shape is used directly or as a child.
    s->setUserPointer(c);
    // Expresses the collider's pose in the body's frame. A body at (5, 0, 0) without rotation and
    // a collider at (5, 1, 0) give a local offset of (0, 1, 0).
    Vec3 lp = inv * (cp - bp);
    Quat lr = glm::normalize(inv * cr);
    if (bs.solids.size() == 1 && !s->isCompound() && glm::length(lp) < 1e-5f &&
        math::angle(lr, math::identity()) < 1e-3f)
      direct = s;
    // Children are added in the order of solids, so a child index is also an index into that list.
    compound->addChildShape(pose(lp, lr), s);
  }
  // The new shape goes in before the old compound is deleted, or the body would be left pointing
  // at freed memory.
  bs.rb->setCollisionShape(direct ? direct : static_cast<btCollisionShape*>(compound));
  delete bs.compound;
  bs.compound = compound;
  bs.info.listenEpoch = 0;  // other colliders: ask again who listens
  applyBodySettings(I, b, bs);
  bs.rb->setLinearVelocity(lin);
  bs.rb->setAngularVelocity(ang);
  enterWorld(I, b, bs);
}

}  // namespace

// Walks from the collider's own object up through its parents, so the nearest body wins. A body
// without a state is passed over; removeBody relies on this to hand colliders to a body further
// up.
Rigidbody* resolveBody(Collider& c) {
  for (SceneObject* o = &c.object(); o; o = o->parent())
    for (Rigidbody* r : o->getComponents<Rigidbody>())
      if (r->state()) return r;
  return nullptr;
}

namespace {

// Decides how a built collider takes part: scenery, a trigger object following the body, or a
// child of the body's shape. It expects the collider to be detached, and its state to be set
// already, because rebuildCompound reads the shape through the collider.
void attach(PhysicsWorld::Impl& I, Collider& c, ColliderState& st, Rigidbody* body) {
  st.info = ObjInfo{};
  st.info.layer = c.object().layer();
  // Applies to mesh triggers as well: with a dynamic body they become static objects and are not
  // listed with that body.
  if (body && c.shape() == ColliderShape::Mesh && body->bodyType() == BodyType::Dynamic) {
    log::warn(c.toString(), ": a mesh collider cannot move with a dynamic body; it stays put");
    body = nullptr;
  }
  st.body = body;
  if (!body) {
    addStandalone(I, c, st, nullptr);
    return;
  }
  BodyState& bs = *body->state();
  if (c.isTrigger()) {
    addStandalone(I, c, st, body);
    bs.triggers.push_back(&c);
  } else {
    bs.solids.push_back(&c);
    rebuildCompound(I, *body, bs);
  }
}

// Takes the collider out of whatever refers to its shape, so the caller may free the shape
// afterwards. A body that loses a solid is rebuilt at once, since its compound would otherwise
// keep the old child.
void detach(PhysicsWorld::Impl& I, Collider& c, ColliderState& st, bool rebuild = true) {
  removeStandalone(I, st);
  if (Rigidbody* body = st.body) {
    BodyState& bs = *body->state();
    std::erase(bs.triggers, &c);
    auto before = bs.solids.size();
    std::erase(bs.solids, &c);
    if (rebuild && bs.solids.size() != before) rebuildCompound(I, *body, bs);
  }
  st.body = nullptr;
}

}  // namespace

void PhysicsWorld::addCollider(Collider& c) {
  if (c.state()) return;
  Impl& I = *impl_;
  auto* st = new ColliderState();
  st->world = this;
  // If no shape can be built, the collider stays unregistered with a null state, and later calls
  // such as removeCollider do nothing for it.
  if (!buildColliderShape(c, *st)) {
    delete st;
    return;
  }
  c.setState(st);
  st->index = I.colliders.size();
  I.colliders.push_back(&c);
  attach(I, c, *st, resolveBody(c));
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
  ColliderState* st = c.state();
  if (!st) return;
  Impl& I = *impl_;
  // With notify the touching pairs end through handlers, which can run outside code; without it
  // they are dropped silently.
  if (notify)
    endPairsOf(c);
  else
    std::erase_if(I.pairs, [&](const TouchPair& p) { return p.a == &c || p.b == &c; });
  st = c.state();
  if (!st) return;  // a handler of the end notices removed it already
  detach(I, c, *st);
  freeColliderShape(*st);
  std::size_t i = st->index;
  // The last entry fills the gap, so removal does not search or shift the list, but its order is
  // not kept. This has to happen while the collider still has its state: if it is itself the last
  // entry, the next line writes to its own index.
  I.colliders[i] = I.colliders.back();
  I.colliders[i]->state()->index = i;
  I.colliders.pop_back();
  delete st;
  c.setState(nullptr);
}

void PhysicsWorld::rebuildCollider(Collider& c) {
  ColliderState* st = c.state();
  if (!st) return;
  Impl& I = *impl_;
  // Detaching comes first because the Bullet object or the body's compound still points at the
  // shape freed next. The body is then looked up again, so a changed trigger flag takes effect
  // too.
  detach(I, c, *st);
  freeColliderShape(*st);
  if (!buildColliderShape(c, *st)) {
    // Keep the bookkeeping consistent: a collider without a shape leaves the world.
    endPairsOf(c);
    std::size_t i = st->index;
    I.colliders[i] = I.colliders.back();
    I.colliders[i]->state()->index = i;
    I.colliders.pop_back();
    delete st;
    c.setState(nullptr);
    return;
  }
  attach(I, c, *st, resolveBody(c));
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.state()) return;
  Impl& I = *impl_;
  // A body that was registered before gets its parked Bullet body back, so pointers obtained
  // through bulletBody stay valid across removal and return.
  BodyState* bs = b.parkedState();
  if (bs) {
    b.setParkedState(nullptr);
    std::erase(I.parked, &b);
  } else {
    bs = new BodyState();
    bs->world = this;
    bs->compound = new btCompoundShape(true, 0);
    // The mass of 0 and the empty compound are only starting values: applyBodySettings sets the
    // real mass, and rebuildCompound brings in the shapes.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, bs->compound);
    bs->rb = new btRigidBody(info);
    bs->info.body = &b;
    bs->rb->setUserPointer(&bs->info);
  }
  bs->info.layer = b.object().layer();
  bs->info.listenEpoch = 0;
  placeAtTransform(b, *bs);
  b.setState(bs);
  bs->index = I.bodies.size();
  I.bodies.push_back(&b);
  applyBodySettings(I, b, *bs);
  // Restores the motion that removeBody saved, so a body taken out and put back carries on at its
  // old speed.
  bs->rb->setLinearVelocity(bt(b.storedVelocity_));
  bs->rb->setAngularVelocity(bt(b.storedAngularVelocity_));
  enterWorld(I, b, *bs);
  // Covers actions kept through parking as well as those added while the body was out of the
  // world.
  for (auto* a : bs->actions) I.world->addAction(a);

  // Colliders below that belonged elsewhere move to this body, in creation order.
  auto below = b.object().getComponentsInChildren<Collider>(true);
  std::sort(below.begin(), below.end(), [](const Collider* x, const Collider* y) {
    return x->creationOrder() < y->creationOrder();
  });
  bool changed = false;
  for (Collider* c : below) {
    ColliderState* st = c->state();
    // Skips colliders that are not registered, already belong here, or have a nearer registered
    // body of their own.
    if (!st || st->body == &b || resolveBody(*c) != &b) continue;
    detach(I, *c, *st);
    st->info = ObjInfo{};
    st->info.layer = c->object().layer();
    st->body = &b;
    if (c->isTrigger() || c->shape() == ColliderShape::Mesh) {
      attach(I, *c, *st, &b);
    } else {
      // Plain solids are only collected, so many of them cost one rebuild after the loop and not
      // one each.
      bs->solids.push_back(c);
      changed = true;
    }
  }
  if (changed) rebuildCompound(I, b, *bs);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  BodyState* bs = b.state();
  if (!bs) return;
  Impl& I = *impl_;
  b.storedVelocity_ = vec(bs->rb->getLinearVelocity());
  b.storedAngularVelocity_ = vec(bs->rb->getAngularVelocity());
  // The lists are copied before they are cleared, because these colliders need a new home once the
  // body is gone.
  std::vector<Collider*> moved = bs->solids;
  moved.insert(moved.end(), bs->triggers.begin(), bs->triggers.end());
  for (Collider* c : bs->triggers) removeStandalone(I, *c->state());
  for (Collider* c : moved) c->state()->body = nullptr;
  bs->solids.clear();
  bs->triggers.clear();
  for (auto* a : bs->actions) I.world->removeAction(a);
  leaveWorld(I, *bs);
  // The shapes belong to the colliders, which may go while the body waits.
  auto* empty = new btCompoundShape(true, 0);
  bs->rb->setCollisionShape(empty);
  delete bs->compound;
  bs->compound = empty;
  std::size_t i = bs->index;
  I.bodies[i] = I.bodies.back();
  I.bodies[i]->state()->index = i;
  I.bodies.pop_back();
  // The state must be null before the colliders are attached again, or resolveBody would find this
  // same body.
  b.setState(nullptr);
  b.setParkedState(bs);
  I.parked.push_back(&b);
  // Colliders fall back to a body further up, or become scenery.
  for (Collider* c : moved)
    if (c->state()) attach(I, *c, *c->state(), resolveBody(*c));
}

// Frees the Bullet side of a body that has been removed. It does nothing for a registered one,
// whose parked state is null, so removeBody has to come first. The body's actions have left the
// world by then.
void PhysicsWorld::freeParkedBody(Rigidbody& b) {
  BodyState* bs = b.parkedState();
  if (!bs) return;
  std::erase(impl_->parked, &b);
  b.setParkedState(nullptr);
  delete bs->rb;
  delete bs->compound;
  delete bs;
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& b) {
  BodyState* bs = b.state();
  if (!bs) return;
  Impl& I = *impl_;
  btVector3 lin = bs->rb->getLinearVelocity(), ang = bs->rb->getAngularVelocity();
  // Bullet sorts a body into its static or moving set on entry, so a change of type only takes
  // hold by leaving and entering again.
  leaveWorld(I, *bs);
  applyBodySettings(I, b, *bs);
  if (b.bodyType() == BodyType::Dynamic) {
    bs->rb->setLinearVelocity(lin);
    bs->rb->setAngularVelocity(ang);
  }
  enterWorld(I, b, *bs);
  // Triggers riding on the body take its new kind; their pairs are filtered afresh.
  for (Collider* c : std::vector<Collider*>(bs->triggers)) {
    ColliderState& st = *c->state();
    removeStandalone(I, st);
    addStandalone(I, *c, st, &b);
  }
}

void PhysicsWorld::teleportBody(Rigidbody& b) {
  BodyState* bs = b.state();
  if (!bs) return;
  // Also resets the interpolation pose and records the placement, so the jump is not read as
  // motion and the next syncTransforms does not copy it again.
  placeAtTransform(b, *bs);
  // The box can only be updated while the body has a broadphase entry, which exists only inside
  // the world.
  if (bs->inBulletWorld) impl_->world->updateSingleAabb(bs->rb);
  bs->rb->activate();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::syncTransforms() {
  Impl& I = *impl_;
  // Nothing was moved anywhere since the last copy: nothing to look at.
  if (Transform::currentStamp() == I.syncedStamp) return;
  // Only objects whose transform (or an ancestor's) changed since they were last copied.
  for (Rigidbody* b : I.bodies) {
    BodyState& bs = *b->state();
    const Transform& t = b->object().transform();
    if (!t.changedSince(bs.syncedStamp)) continue;
    bs.syncedStamp = Transform::currentStamp();
    Vec3 p = t.position();
    Quat q = t.rotation();
    // A newer stamp does not prove a different pose. If position and rotation are equal, the body
    // is left alone and a sleeping one stays asleep.
    if (p == bs.lastPos && q == bs.lastRot) continue;
    Vec3 fp;
    Quat fq;
    bodyFrame(*b, fp, fq);
    if (b->bodyType() == BodyType::Kinematic) {
      bs.rb->setWorldTransform(pose(fp, fq));  // Bullet derives the velocity from the move
    } else {
      bs.rb->setWorldTransform(pose(fp, fq));
      bs.rb->setInterpolationWorldTransform(bs.rb->getWorldTransform());
      // A sleeping body moved from outside may have lost its support, so it has to be simulated
      // again.
      bs.rb->activate();
    }
    if (bs.inBulletWorld) I.world->updateSingleAabb(bs.rb);
    bs.lastPos = p;
    bs.lastRot = q;
  }
  for (Collider* c : I.colliders) {
    ColliderState& st = *c->state();
    // Only standalone objects are handled here; solids of a body have no object and move with the
    // body's shape.
    if (!st.object || !c->object().transform().changedSince(st.syncedStamp)) continue;
    st.syncedStamp = Transform::currentStamp();
    Vec3 p;
    Quat q;
    shapeWorldPose(*c, p, q);
    if (p == st.lastPos && q == st.lastRot) continue;
    st.object->setWorldTransform(pose(p, q));
    I.world->updateSingleAabb(st.object);
    st.lastPos = p;
    st.lastRot = q;
  }
  I.syncedStamp = Transform::currentStamp();
}

void PhysicsWorld::onPhysicsStep(float dt) {
  Impl& I = *impl_;
  ++steps_;
  syncTransforms();
  // Taken before the solver runs, since afterwards the velocities already include the effect of
  // collisions.
  for (Rigidbody* b : I.bodies)
    b->state()->stepStartVelocity = vec(b->state()->rb->getLinearVelocity());
  // With zero substeps Bullet advances exactly once by dt and neither splits nor accumulates time.
  I.world->stepSimulation(dt, 0, dt);
  const std::uint64_t stampBeforeCopyOut = Transform::currentStamp();
  bool carriesOthers = false;  // a moved body with triggers or objects below it
  for (Rigidbody* b : I.bodies) {
    BodyState& bs = *b->state();
    // Sleeping bodies have not moved, and kinematic and static ones take their pose from the
    // transform, so writing them back is not needed.
    if (b->bodyType() != BodyType::Dynamic || !bs.rb->isActive()) continue;
    carriesOthers = carriesOthers || !bs.triggers.empty() || b->object().childCount() > 0;
    const btTransform& w = bs.rb->getWorldTransform();
    Quat q = quat(w.getRotation());
    Transform& t = b->object().transform();
    // The reverse of bodyFrame. With a centre of mass at (0, 1, 0), scale 1 and no rotation, a
    // Bullet origin at height 3 puts the object at height 2.
    Vec3 p = vec(w.getOrigin()) - q * (b->centerOfMass() * t.lossyScale());
    t.setPositionAndRotation(p, q);
    // Read back from the transform and not taken from p and q, because syncTransforms compares
    // exactly and a parent's conversion can round the values.
    bs.lastPos = t.position();
    bs.lastRot = t.rotation();
    bs.syncedStamp = Transform::currentStamp();
  }
  // Our own writes need no copying back in (unless they carried triggers or other bodies
  // along); anything moved after this does.
  if (!carriesOthers && I.syncedStamp == stampBeforeCopyOut)
    I.syncedStamp = Transform::currentStamp();
  // Comes last so that handlers see the poses of this step. Whatever they move gets a newer stamp
  // and is copied in by the next sync.
  dispatchNotices();
}

void PhysicsWorld::addExplosionForce(float force, const Vec3& center, float radius,
                                     float upwardsModifier, ForceMode mode) {
  // Walks a copy of the list, so the loop stays valid even if bodies are added or removed along
  // the way.
  for (Rigidbody* b : std::vector<Rigidbody*>(impl_->bodies))
    if (b->bodyType() == BodyType::Dynamic)
      b->addExplosionForce(force, center, radius, upwardsModifier, mode);
}

// ---------------------------------------------------------------- internals for modules

namespace physics_internal {

btDiscreteDynamicsWorld* bulletWorld(PhysicsWorld& world) {
  return world.impl().world;
}

// Works for registered and parked bodies alike, and gives null for a body that has neither state.
btRigidBody* bulletBody(const Rigidbody& body) {
  if (body.state()) return body.state()->rb;
  return body.parkedState() ? body.parkedState()->rb : nullptr;
}

// Maps a Bullet object back to a collider. A standalone object names it in its info; a body's
// object does not, so there the answer comes from the user pointer rebuildCompound put on the
// shape. Gives null for a body without solids.
Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  auto* info = static_cast<ObjInfo*>(object->getUserPointer());
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  auto* shape = object->getCollisionShape();
  if (!shape) return nullptr;
  if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
  auto* compound = static_cast<const btCompoundShape*>(shape);
  int n = compound->getNumChildShapes();
  if (n == 0) return nullptr;
  // An index that names no child, such as -1, falls back to the first collider.
  if (childIndex < 0 || childIndex >= n) childIndex = 0;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// On a parked body the action is only listed, and addBody puts it into the world later. A null
// action, a duplicate, or a body with neither state is ignored. The caller keeps ownership.
void addAction(Rigidbody& body, btActionInterface* action) {
  BodyState* bs = body.state() ? body.state() : body.parkedState();
  if (!bs || !action) return;
  if (std::find(bs->actions.begin(), bs->actions.end(), action) != bs->actions.end()) return;
  bs->actions.push_back(action);
  if (body.state()) bs->world->impl().world->addAction(action);
}

void removeAction(Rigidbody& body, btActionInterface* action) {
  BodyState* bs = body.state() ? body.state() : body.parkedState();
  if (!bs) return;
  auto it = std::find(bs->actions.begin(), bs->actions.end(), action);
  if (it == bs->actions.end()) return;
  bs->actions.erase(it);
  // For a parked body erasing the entry is enough, as removeBody has already taken its actions out
  // of the world.
  if (body.state()) bs->world->impl().world->removeAction(action);
}

}  // namespace physics_internal

}  // namespace sp
