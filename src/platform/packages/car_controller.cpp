#include "platform/packages/car_controller.h"
#include "platform/packages/camera_clearance.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/car_tuning.h"
#include "platform/packages/touch_controls.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_vehicle.h"

namespace sp {

namespace tune = car_tuning;

namespace {
struct CarGlobals {
  CarControlType controlType = CarControlType::Keyboard;
};
PerEngine<CarGlobals> gCars;

}  // namespace

CarControlType CarSettings::controlType() {
  return gCars->controlType;
}
void CarSettings::setControlType(CarControlType type) {
  gCars->controlType = type;
}

CarController::CarController() = default;
CarController::~CarController() {
  // Harmless after onDestroy(), as releaseVehicle() returns at once when vehicle_ is null.
  releaseVehicle();
}

Rigidbody* CarController::body() const {
  return object().getComponent<Rigidbody>();
}

void CarController::onCreate() {
  if (Rigidbody* rb = body()) {
    rb->setKeepAwake(true);
  } else {
    log::warn(toString(), ": a car needs a body; it will not drive");
  }
}

bool CarController::ensureVehicle() {
  if (vehicle_) return true;
  Rigidbody* rb = body();
  if (!rb) return false;
  RaycastVehicleTuning t;
  t.suspensionStiffness = tune::kSuspensionStiffness;
  t.suspensionCompression = tune::kSuspensionCompression;
  t.suspensionDamping = tune::kSuspensionDamping;
  t.maxSuspensionTravelCm = tune::kSuspensionTravelCm;
  t.frictionSlip = tune::kFrictionSlip;
  t.maxSuspensionForce = tune::kMaxSuspensionForce;
  t.suspensionRestLength = tune::kSuspensionRestLength;
  t.wheelRadius = tune::kWheelRadius;
  t.rollInfluence = tune::kRollInfluence;
  const Vec3 mounts[4] = {{-tune::kHalfTrack, tune::kWheelMountHeight, tune::kFrontAxle},
                          {tune::kHalfTrack, tune::kWheelMountHeight, tune::kFrontAxle},
                          {-tune::kHalfTrack, tune::kWheelMountHeight, tune::kRearAxle},
                          {tune::kHalfTrack, tune::kWheelMountHeight, tune::kRearAxle}};
  vehicle_ = RaycastVehicle::onBody(*rb, t, mounts);
  return vehicle_ != nullptr;
}

void CarController::releaseVehicle() {
  vehicle_.reset();
}

void CarController::onDestroy() {
  releaseVehicle();
}

float CarController::speed() const {
  Rigidbody* rb = body();
  if (!rb) return 0.f;
  return math::dot(rb->velocity(), transform().forward());
}

int CarController::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->wheelCount(); ++i)
    if (vehicle_->wheelOnGround(i)) ++n;
  return n;
}

void CarController::readPlayerInput() {
  Input& in = Input::of(engine());
  float v = in.axis(kAxisVertical);
  float h = in.axis(kAxisHorizontal);
  // A pressed gas button wins even over a full pull back: max(-1, 1) is 1.
  if (CarSettings::controlType() == CarControlType::Touch && GasButton::anyPressed())
    v = std::max(v, 1.f);
  throttleInput = math::clamp(v, -1.f, 1.f);
  brakeInput = in.button("Brake") ? 1.f : 0.f;
  steerInput = math::clamp(h, -1.f, 1.f);
  if (externalBoost) return;
  bool nitro = in.button("Nitro");
  boostInput = nitro ? tune::kNitroBoostInput : 1.f;
}

void CarController::onUpdate() {
  if (playerControlled && canControl) readPlayerInput();

  Vec3 p = transform().position();
  if (havePos_) odometer_ += math::distance(p, lastPos_);
  lastPos_ = p;
  havePos_ = true;

  if (!vehicle_) return;
  for (int i = 0; i < 4; ++i) {
    Transform* model = wheelModels[i].get();
    if (!model || i >= vehicle_->wheelCount()) continue;
    Vec3 position;
    Quat rotation;
    vehicle_->wheelPose(i, position, rotation);
    model->setPositionAndRotation(position, rotation);
  }
}

void CarController::onPhysicsStep() {
  if (!ensureVehicle()) return;
  RaycastVehicle& car = *vehicle_;
  float dt = engine().time().fixedDeltaTime();
  float v = speed();

  float throttle = permanentGas ? 1.f : throttleInput;
  float brake = brakeInput;
  if (!canControl || !engineRunning_) throttle = 0.f;
  bool nitro = boostInput > 1.f;

  float engineForce = 0.f;
  float brakeForce = 0.f;
  if (!canControl) {
    brakeForce = tune::kHandbrakeForce;
  } else if (throttle > 0.f) {
    float top = nitro ? tune::kNitroTopSpeed : tune::kTopSpeed;
    float force = tune::kEngineForce * (nitro ? tune::kNitroForceFactor : 1.f);
    // The force fades out toward the top speed, which caps the car there.
    float room = 1.f - math::clamp(v / top, 0.f, 1.f);
    engineForce = v < top ? throttle * force * std::sqrt(room) : 0.f;
  } else if (throttle < 0.f) {
    if (v > 1.f) {
      brakeForce = -throttle * tune::kBrakeForce;  // pulling back while rolling forward brakes
    } else if (-v < tune::kReverseTopSpeed) {
      engineForce = throttle * tune::kReverseForce;
    }
  } else {
    brakeForce = tune::kRollingBrake;
  }
  if (brake > 0.f) {
    brakeForce = std::max(brakeForce, brake * tune::kBrakeForce);
    engineForce = 0.f;
  }

  float lockFraction =
      math::lerp(1.f, tune::kHighSpeedSteerFraction, std::abs(v) / tune::kTopSpeed);
  float wanted =
      (canControl ? math::clamp(steerInput, -1.f, 1.f) : 0.f) * tune::kMaxSteerAngle * lockFraction;
  steerAngle_ = math::moveTowards(steerAngle_, wanted, tune::kSteerRate * dt);

  for (int i = 0; i < car.wheelCount(); ++i) {
    bool front = i < 2;
    car.setSteering(front ? steerAngle_ : 0.f, i);
    car.applyEngineForce(front ? 0.f : engineForce * 0.5f, i);
    car.setBrake(brakeForce, i);
  }
}

CarController& addCar(SceneObject& obj) {
  obj.addComponent<BoxCollider>(Vec3(tune::kHullWidth, tune::kHullHeight, tune::kHullLength));
  // Added before the controller, whose onCreate() looks for a body and warns without one.
  Rigidbody& rb = addRigidbody(obj, tune::kMass);
  rb.setCenterOfMass(Vec3(0.f, tune::kCenterOfMassHeight, 0.f));
  rb.setAngularDrag(tune::kAngularDrag);
  rb.setKeepAwake(true);
  return obj.addComponent<CarController>();
}

// ---- camera ----

void CarCamera::setPlayerCar(CarController* car) {
  car_ = car;
  placed_ = false;
}

void CarCamera::onPostUpdate() {
  CarController* car = car_.get();
  if (!car || !car->object().activeInHierarchy()) return;
  Transform& t = car->transform();
  Vec3 flatForward = math::normalize(Vec3(t.forward().x, 0.f, t.forward().z));
  if (math::length(flatForward) < 0.5f) flatForward = math::kForward;
  Vec3 wanted = t.position() - flatForward * thirdPersonDistance + math::kUp * thirdPersonHeight;
  Vec3 pos = transform().position();
  float dt = engine().time().deltaTime();
  if (!placed_) {
    pos = wanted;
    placed_ = true;
  } else {
    pos = math::lerp(pos, wanted, 1.f - std::exp(-followSharpness * dt));
  }
  const Vec3 pivot = t.position() + math::kUp * 1.f;
  const Vec3 eye = clearOfWalls(engine(), pivot, pos, obstacleMask, fade.smallestWall());
  transform().setPosition(eye);
  transform().lookAt(pivot + flatForward * lookAhead);
  fade.update(engine(), eye, pivot, &car->object());
}

}  // namespace sp
