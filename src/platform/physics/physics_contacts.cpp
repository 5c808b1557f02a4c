// Contact and trigger notices: touching pairs gathered after each step, compared with the
// previous step's, and sent once Bullet is done (never from inside its callbacks).
#include <btBulletDynamicsCommon.h>
#include "platform/physics/bullet_math.h"

#include <algorithm>

#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

using bullet::vec;

// Bullet keeps points a little apart as "about to touch"; these count as touching.
constexpr float kContactSlop = 0.01f;

enum class Phase { Begin, Stay, End };

// Begins and stays hold only the pair's keys, because handlers can change the pair list before
// their turn comes. dispatchNotices looks the pair up again with findPair just before sending.
struct Notice {
  Phase phase;
  std::uint64_t ka, kb;
  TouchPair ended;  // ends only: the pair as it was (begins and stays read the live one)
};

// One touching point, before the points of a pair are gathered.
struct RawContact {
  // Creation numbers of `a` and `b`, with ka below kb, so a pair has the same key whichever way
  // round Bullet reports it.
  std::uint64_t ka, kb;
  Collider* a;
  Collider* b;
  bool trigger;
  ContactPoint cp;
};

// The order of I.pairs. Both the merge in dispatchNotices and the binary search in findPair depend
// on it.
bool pairLess(const TouchPair& x, const TouchPair& y) {
  return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
}

Vec3 bodyStepStart(Collider* c) {
  Rigidbody* b = c->attachedRigidbody();
  return b && b->state() ? b->state()->stepStartVelocity : Vec3(0.f);
}

bool canReceive(const SceneObject& o) {
  return o.isAlive() && !o.isPendingDestroy() && o.activeInHierarchy();
}

// Only components that override a contact or trigger hook count (bodies, colliders and
// renderers never do), so most debris and traffic get no notice work at all.
bool hasListeners(const SceneObject& o) {
  return o.contactListenerCount() > 0;
}

// Calls the hook on a snapshot of the components, since a handler may add or remove some.
// Components added meanwhile miss this notice.
template <class F>
void forReceivers(Engine& engine, SceneObject& o, const char* hook, F&& call) {
  if (!canReceive(o)) return;
  std::vector<std::pair<Component*, LifePtr>> list;
  list.reserve(o.components().size());
  for (auto& c : o.components()) list.emplace_back(c.get(), c->life());
  for (auto& [c, life] : list) {
    // The life token is checked first, because `c` may point to a component that an earlier
    // handler destroyed.
    if (!life->alive || !c->hookState().enabledDelivered || c->hookState().pendingDestroy) continue;
    if (!canReceive(o)) return;
    engine.guarded(c, hook, [&] { call(*c); });
  }
}

const char* hookName(Phase p, bool trigger) {
  if (trigger)
    return p == Phase::Begin  ? "onTriggerBegin"
           : p == Phase::Stay ? "onTriggerStay"
                              : "onTriggerEnd";
  return p == Phase::Begin  ? "onCollisionBegin"
         : p == Phase::Stay ? "onCollisionStay"
                            : "onCollisionEnd";
}

// Sends one side's notice: `self` hears about `other`.
void sendSide(Engine& engine, Phase phase, const TouchPair& p, bool selfIsA) {
  Collider* self = selfIsA ? p.a : p.b;
  Collider* other = selfIsA ? p.b : p.a;
  SceneObject* targets[2] = {&self->object(), nullptr};
  Rigidbody* body = self->attachedRigidbody();
  // A collider on a child object reports to its own object and to the body's object; when both are
  // the same object it is told once.
  if (body && &body->object() != &self->object()) targets[1] = &body->object();
  // Checked before the Collision is filled in, so a side that nobody listens to costs no copy of
  // the contact points.
  for (SceneObject*& t : targets)
    if (t && (!canReceive(*t) || !hasListeners(*t))) t = nullptr;
  if (!targets[0] && !targets[1]) return;
  const char* hook = hookName(phase, p.trigger);
  if (p.trigger) {
    for (SceneObject* o : targets) {
      if (!o) continue;
      forReceivers(engine, *o, hook, [&](Component& c) {
        if (phase == Phase::Begin)
          c.onTriggerBegin(*other);
        else if (phase == Phase::Stay)
          c.onTriggerStay(*other);
        else
          c.onTriggerEnd(*other);
      });
    }
    return;
  }
  Collision col;
  col.thisCollider = self;
  col.collider = other;
  col.object = &other->object();
  col.rigidbody = other->attachedRigidbody();
  col.thisRigidbody = body;
  col.impactVelocity = selfIsA ? p.impactA : p.impactB;
  col.otherImpactVelocity = selfIsA ? p.impactB : p.impactA;
  col.relativeVelocity = col.impactVelocity - col.otherImpactVelocity;
  col.velocity = body ? body->velocity() : Vec3(0.f);
  col.otherVelocity = col.rigidbody ? col.rigidbody->velocity() : Vec3(0.f);
  // A copy, so turning the normals below leaves the pair itself unchanged. In an end notice these
  // are the points from the last step in which the two touched.
  col.contacts = p.contacts;
  // Stored normals point from b towards a. Seen from b they have to be reversed to keep pointing
  // towards the receiver.
  if (!selfIsA)
    for (auto& cp : col.contacts) cp.normal = -cp.normal;
  for (SceneObject* o : targets) {
    if (!o) continue;
    forReceivers(engine, *o, hook, [&](Component& c) {
      if (phase == Phase::Begin)
        c.onCollisionBegin(col);
      else if (phase == Phase::Stay)
        c.onCollisionStay(col);
      else
        c.onCollisionEnd(col);
    });
  }
}

bool sideListens(Collider* c) {
  if (hasListeners(c->object())) return true;
  Rigidbody* b = c->attachedRigidbody();
  return b && &b->object() != &c->object() && hasListeners(b->object());
}

// Whether any collider behind a Bullet object may be heard, cached until listeners change.
bool objectListens(ObjInfo& info) {
  const std::uint64_t epoch = SceneObject::contactListenerEpoch();
  // The same epoch means no listener change since the answer was worked out, so a busy object is
  // examined once and not for each of its manifolds.
  if (info.listenEpoch == epoch) return info.listens;
  bool any = false;
  if (info.collider) {
    any = sideListens(info.collider);
  } else if (info.body && info.body->state()) {
    // A body's Bullet object stands for all its solid colliders, so one listener among them lets
    // every contact of the body through. The exact check for each pair comes before sending.
    any = hasListeners(info.body->object());
    for (Collider* c : info.body->state()->solids) any = any || hasListeners(c->object());
  }
  info.listenEpoch = epoch;
  info.listens = any;
  return any;
}

// Side a hears first. Its handlers may destroy either collider, so both life tokens are taken
// beforehand and b is told only if both survive.
void deliver(Engine& engine, Phase phase, const TouchPair& p) {
  LifePtr la = p.a->life(), lb = p.b->life();
  sendSide(engine, phase, p, true);
  if (!la->alive || !lb->alive) return;
  sendSide(engine, phase, p, false);
}

// Needs `pairs` sorted by pairLess. The returned pointer is good only until the list changes, or
// null if the pair is gone.
const TouchPair* findPair(const std::vector<TouchPair>& pairs, std::uint64_t ka, std::uint64_t kb) {
  TouchPair key;
  key.ka = ka;
  key.kb = kb;
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, pairLess);
  return (it != pairs.end() && it->ka == ka && it->kb == kb) ? &*it : nullptr;
}

}  // namespace

// Runs in three stages: collect touching points as RawContact, merge them into sorted pairs, then
// compare those with I.pairs to get begin, stay and end. Handlers are called only after the new
// pairs are stored.
void PhysicsWorld::dispatchNotices() {
  Impl& I = *impl_;
  std::vector<RawContact> raw;
  raw.reserve(I.pairs.size() * 4 + 16);
  const int nm = I.dispatcher->getNumManifolds();
  for (int i = 0; i < nm; ++i) {
    btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, even when nothing touches.
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (!o0->getUserPointer() || !o1->getUserPointer()) continue;
    auto* i0 = static_cast<ObjInfo*>(o0->getUserPointer());
    auto* i1 = static_cast<ObjInfo*>(o1->getUserPointer());
    // Points of pairs nobody hears are never read: no notice, no pair kept.
    if (!objectListens(*i0) && !objectListens(*i1)) continue;
    for (int k = 0; k < np; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      if (pt.getDistance() > kContactSlop) continue;
      // An object with a single collider names it directly. For a body with several, the child
      // index in the contact point tells which one was touched.
      Collider* ca = i0->collider ? i0->collider : physics_internal::colliderOf(o0, pt.m_index0);
      Collider* cb = i1->collider ? i1->collider : physics_internal::colliderOf(o1, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool trigger = ca->isTrigger() || cb->isTrigger();
      if (trigger) {
        // Triggers report unless both objects are static. Solid pairs need at least one dynamic
        // object, so kinematic against static gives no notice.
        if (i0->kind == ObjKind::Static && i1->kind == ObjKind::Static) continue;
      } else if (i0->kind != ObjKind::Dynamic && i1->kind != ObjKind::Dynamic) {
        continue;
      }
      RawContact r;
      r.trigger = trigger;
      r.cp.separation = pt.getDistance();
      // The collider made first becomes `a`. Bullet's normal points from its B to its A; if the
      // two are swapped, the normal is reversed and the point is read from the other surface, so
      // both always belong to our `b`.
      if (ca->creationOrder() < cb->creationOrder()) {
        r.cp.point = vec(pt.getPositionWorldOnB());
        r.cp.normal = vec(pt.m_normalWorldOnB);
      } else {
        std::swap(ca, cb);
        r.cp.point = vec(pt.getPositionWorldOnA());
        r.cp.normal = -vec(pt.m_normalWorldOnB);
      }
      r.a = ca;
      r.b = cb;
      r.ka = ca->creationOrder();
      r.kb = cb->creationOrder();
      raw.push_back(r);
    }
  }
  // Only heard pairs are here, so this sort is over the few that matter.
  std::sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) {
    return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb;
  });
  // Gather the points of each pair.
  std::vector<TouchPair> merged;
  merged.reserve(raw.size());
  for (const RawContact& r : raw) {
    // Equal keys are neighbours after the sort, so a new pair starts exactly where the key
    // changes.
    if (merged.empty() || merged.back().ka != r.ka || merged.back().kb != r.kb) {
      TouchPair p;
      p.ka = r.ka;
      p.kb = r.kb;
      p.a = r.a;
      p.b = r.b;
      p.trigger = r.trigger;
      merged.push_back(std::move(p));
    }
    if (!r.trigger) merged.back().contacts.push_back(r.cp);
  }

  std::vector<Notice> notices;
  notices.reserve(merged.size() + 8);
  std::size_t i = 0, j = 0;
  std::vector<TouchPair>& old = I.pairs;
  // Walks both sorted lists together. Old {1-2, 1-5} against new {1-5, 3-4} gives an end for 1-2,
  // a stay for 1-5 and a begin for 3-4.
  while (i < old.size() || j < merged.size()) {
    if (j >= merged.size() || (i < old.size() && pairLess(old[i], merged[j]))) {
      notices.push_back({Phase::End, old[i].ka, old[i].kb, std::move(old[i])});
      ++i;
    } else if (i >= old.size() || pairLess(merged[j], old[i])) {
      TouchPair& p = merged[j];
      // Taken from the start of the step, since the solver has already changed the current
      // velocities.
      p.impactA = bodyStepStart(p.a);
      p.impactB = bodyStepStart(p.b);
      notices.push_back({Phase::Begin, p.ka, p.kb, {}});
      ++j;
    } else {
      TouchPair& p = merged[j];
      // Carried along from step to step, so stay and end notices still report the first impact.
      p.impactA = old[i].impactA;
      p.impactB = old[i].impactB;
      notices.push_back({Phase::Stay, p.ka, p.kb, {}});
      ++i;
      ++j;
    }
  }
  // Has to happen before any handler runs: a handler that removes a collider reaches endPairsOf,
  // which must see the new pairs and none that are already ending.
  I.pairs = std::move(merged);

  for (const Notice& n : notices) {
    if (n.phase == Phase::End) {
      if (n.ended.a->isAlive() && n.ended.b->isAlive()) deliver(engine_, Phase::End, n.ended);
      continue;
    }
    // A handler may have ended the pair already (by removing one side).
    const TouchPair* p = findPair(I.pairs, n.ka, n.kb);
    if (!p || (!sideListens(p->a) && !sideListens(p->b))) continue;
    TouchPair copy = *p;  // handlers may change the pair list
    deliver(engine_, n.phase, copy);
  }
}

void PhysicsWorld::endPairsOf(Collider& c) {
  Impl& I = *impl_;
  std::vector<TouchPair> ends;
  for (const TouchPair& p : I.pairs)
    if (p.a == &c || p.b == &c) ends.push_back(p);
  if (ends.empty()) return;
  // Pairs leave the list before their end notices go out, so a handler that comes back here for
  // the same collider finds nothing and no end is sent twice.
  std::erase_if(I.pairs, [&](const TouchPair& p) { return p.a == &c || p.b == &c; });
  for (const TouchPair& p : ends)
    if (p.a->isAlive() && p.b->isAlive()) deliver(engine_, Phase::End, p);
}

// ---------------------------------------------------------------- Collision and hits

float Collision::impactSpeed() const {
  return glm::length(relativeVelocity);
}

const std::string& Collision::tag() const {
  return object->tag();
}

Transform& Collision::transform() const {
  return object->transform();
}

Transform& RaycastHit::transform() const {
  return object->transform();
}

}  // namespace sp
