#pragma once
// The car controller: a raycast vehicle on the car's body. Inputs are throttle and brake
// (0..1), steering (-1..1, right positive) and boost (1 none, above 1 nitro). A player car
// reads the "Horizontal"/"Vertical" axes, the "Nitro" button and, under touch control, the
// on-screen gas button; AI cars write the inputs themselves.
#include <memory>

#include "platform/core/engine.h"
#include "platform/packages/camera_clearance.h"
#include "platform/physics/layers.h"

namespace sp {

class RaycastVehicle;
class Rigidbody;

enum class CarControlType { Keyboard, Touch };

// Settings shared by every car of the running game.
struct CarSettings {
  static CarControlType controlType();
  static void setControlType(CarControlType type);
};

class CarController : public Component {
  SP_COMPONENT(CarController)
 public:
  CarController();
  ~CarController() override;

  float throttleInput = 0.f;
  float brakeInput = 0.f;
  float steerInput = 0.f;
  float boostInput = 1.f;
  // On: the game writes boostInput (its own nitro button); the player input leaves it alone.
  bool externalBoost = false;
  // Full throttle whatever the input says.
  bool permanentGas = false;
  // Off: the car takes no input and holds its brakes.
  bool canControl = true;
  // Off for AI cars, which write the inputs.
  bool playerControlled = true;

  bool engineRunning() const { return engineRunning_; }
  void startEngine() { engineRunning_ = true; }
  void killEngine() { engineRunning_ = false; }

  // Signed speed along the car's nose, m/s.
  float speed() const;
  float speedKmh() const { return speed() * 3.6f; }
  int wheelsOnGround() const;
  bool isGrounded() const { return wheelsOnGround() > 0; }
  // Distance driven since the start (odometer), metres.
  float odometer() const { return odometer_; }
  Rigidbody* body() const;

  // Wheel models turned and placed each frame (front left, front right, rear left, rear right).
  Ref<Transform> wheelModels[4];

  void onCreate() override;
  void onUpdate() override;
  void onPhysicsStep() override;
  void onDestroy() override;

  // Presence tests.
  static bool isCar(const SceneObject& obj) { return obj.getComponent<CarController>() != nullptr; }

 private:
  void readPlayerInput();
  bool ensureVehicle();
  void releaseVehicle();

  std::unique_ptr<RaycastVehicle> vehicle_;
  bool engineRunning_ = true;
  float steerAngle_ = 0.f;
  float odometer_ = 0.f;
  Vec3 lastPos_{0.f};
  bool havePos_ = false;
};

// Builds a car on an object: dynamic body, hull collider and the controller.
CarController& addCar(SceneObject& obj);

// The camera that follows the player's car from behind.
class CarCamera : public Component {
  SP_COMPONENT(CarCamera)
 public:
  float thirdPersonDistance = 7.f;
  float thirdPersonHeight = 2.6f;
  // How fast the camera closes on its place (per second).
  float followSharpness = 6.f;
  // Colliders the camera keeps in front of (the walls between it and its target).
  std::uint32_t obstacleMask = layerBit(kDefaultLayer);
  // The camera looks this far ahead of the car along its heading, so the road ahead shows.
  float lookAhead = 3.f;
  // Trees, cars and enemies between the camera and the car fade (the owner names their layers).
  OccluderFade fade;

  void setPlayerCar(CarController* car);
  CarController* playerCar() const { return car_.get(); }

  void onPostUpdate() override;
  void onDisabled() override { fade.clear(); }

 private:
  Ref<CarController> car_{"playerCar"};
  bool placed_ = false;
};

}  // namespace sp
