#include "platform/physics/raycast_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_internal.h"

namespace sp {

namespace {

// Wheel rays that never see the car's own colliders.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(PhysicsWorld& world, const Rigidbody& self) : world_(world), self_(self) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    RaycastHit hit;
    if (!physics_internal::linecastIgnoring(world_, bullet::vec(from), bullet::vec(to), &self_,
                                            hit))
      return nullptr;
    float len = (to - from).length();
    result.m_hitPointInWorld = bullet::bt(hit.point);
    result.m_hitNormalInWorld = bullet::bt(math::normalize(hit.normal));
    result.m_distFraction = len > 0.f ? hit.distance / len : 0.f;
    // The vehicle only needs to know that the ray met something.
    return hit.collider;
  }

 private:
  PhysicsWorld& world_;
  const Rigidbody& self_;
};

}  // namespace

struct RaycastVehicle::State {
  Ref<Rigidbody> body;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<WheelRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

RaycastVehicle::RaycastVehicle(std::unique_ptr<State> s) : s_(std::move(s)) {}

RaycastVehicle::~RaycastVehicle() {
  if (Rigidbody* rb = s_->body.get()) physics_internal::removeAction(*rb, s_->vehicle.get());
}

std::unique_ptr<RaycastVehicle> RaycastVehicle::onBody(Rigidbody& body,
                                                       const RaycastVehicleTuning& t,
                                                       const Vec3 (&mounts)[4]) {
  if (!body.inWorld()) return nullptr;
  btRigidBody* chassis = physics_internal::bulletBody(body);
  if (!chassis) return nullptr;
  PhysicsWorld& world = PhysicsWorld::of(body.engine());

  auto s = std::make_unique<State>();
  s->body = &body;
  s->tuning.m_suspensionStiffness = t.suspensionStiffness;
  s->tuning.m_suspensionCompression = t.suspensionCompression;
  s->tuning.m_suspensionDamping = t.suspensionDamping;
  s->tuning.m_maxSuspensionTravelCm = t.maxSuspensionTravelCm;
  s->tuning.m_frictionSlip = t.frictionSlip;
  s->tuning.m_maxSuspensionForce = t.maxSuspensionForce;
  s->raycaster = std::make_unique<WheelRaycaster>(world, body);
  s->vehicle = std::make_unique<btRaycastVehicle>(s->tuning, chassis, s->raycaster.get());
  s->vehicle->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z

  // Bullet takes the mounts relative to the body's centre of mass.
  Vec3 com = body.centerOfMass();
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < 4; ++i) {
    btWheelInfo& w = s->vehicle->addWheel(bullet::bt(mounts[i] - com), down, axle,
                                          t.suspensionRestLength, t.wheelRadius, s->tuning, i < 2);
    w.m_rollInfluence = t.rollInfluence;
  }
  physics_internal::addAction(body, s->vehicle.get());
  return std::unique_ptr<RaycastVehicle>(new RaycastVehicle(std::move(s)));
}

int RaycastVehicle::wheelCount() const {
  return s_->vehicle->getNumWheels();
}

bool RaycastVehicle::wheelOnGround(int wheel) const {
  return s_->vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

void RaycastVehicle::wheelPose(int wheel, Vec3& position, Quat& rotation) {
  s_->vehicle->updateWheelTransform(wheel, true);
  const btTransform& t = s_->vehicle->getWheelInfo(wheel).m_worldTransform;
  btQuaternion q = t.getRotation();
  position = bullet::vec(t.getOrigin());
  rotation = Quat(q.w(), q.x(), q.y(), q.z());
}

void RaycastVehicle::setSteering(float angle, int wheel) {
  s_->vehicle->setSteeringValue(angle, wheel);
}

void RaycastVehicle::applyEngineForce(float force, int wheel) {
  s_->vehicle->applyEngineForce(force, wheel);
}

void RaycastVehicle::setBrake(float force, int wheel) {
  s_->vehicle->setBrake(force, wheel);
}

}  // namespace sp
