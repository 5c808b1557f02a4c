/*
 * Drives a car and a bike over flat ground in simulated time and checks speed, steering, braking,
 * tilt and the cameras that follow them. makeCar loads a fresh scene, lets the car settle and
 * returns it; a test then writes the car's inputs directly, or turns on playerControlled and goes
 * through scripted axes. Inputs keep their value until they are changed, so one assignment drives
 * the car for the whole run that follows. The limits are loose bands rather than exact figures,
 * because the motion comes out of the physics simulation.
 */
#include <gtest/gtest.h>

#include "packages_fixture.h"

namespace {

using sp::Vec3;

class CarTest : public sptest::PackagesTest {
 protected:
  // A car at the origin on flat ground, facing +z, driven by code.
  sp::CarController& makeCar(std::function<void(sp::Scene&)> extra = {}) {
    loadTestScene([extra](sp::Scene& s) {
      sptest::addGround(s, 2000.f);
      sp::SceneObject& car = s.createObject("Car");
      car.transform().setPosition(Vec3(0.f, 0.9f, 0.f));
      // Without this the car would take its inputs from the axes and overwrite what the test sets.
      sp::addCar(car).playerControlled = false;
      // Calling an empty std::function throws, and the default argument is empty.
      if (extra) extra(s);
    });
    auto* car = engine->findObjectOfType<sp::CarController>();
    engine->runGameSeconds(1.0);  // settle on the springs
    return *car;
  }
  Vec3 pos(sp::CarController& c) { return c.transform().position(); }
};

TEST_F(CarTest, SettlesOnItsWheelsAndAcceleratesOnAFlatRoad) {
  auto& car = makeCar();
  EXPECT_EQ(car.wheelsOnGround(), 4);
  EXPECT_NEAR(pos(car).y, 0.9f, 0.35f);
  EXPECT_LT(std::abs(car.speed()), 0.3f);

  car.throttleInput = 1.f;
  engine->runGameSeconds(3.0);
  float v3 = car.speed();
  EXPECT_GT(v3, 10.f) << "about 0-40 km/h in 3 s or better";
  EXPECT_GT(pos(car).z, 12.f);
  EXPECT_LT(std::abs(pos(car).x), 1.f) << "it runs straight";
  engine->runGameSeconds(10.0);
  EXPECT_LE(car.speed(), sp::car_tuning::kTopSpeed + 0.5f) << "the speed cap holds";
  // The lower bound shows that the car really gets near the cap, without which the check above
  // would prove little.
  EXPECT_GT(car.speed(), sp::car_tuning::kTopSpeed * 0.8f);
  EXPECT_EQ(car.wheelsOnGround(), 4);
}

TEST_F(CarTest, SteersBothWaysAndBrakesToAStop) {
  // `sign` folds both directions into one check: at x = -4 with sign -1 the product is 4, which
  // passes the same limit of 3.
  struct Case {
    float steer;
    float sign;
  };
  for (Case c : {Case{1.f, 1.f}, Case{-1.f, -1.f}}) {
    auto& car = makeCar();
    car.throttleInput = 0.6f;
    car.steerInput = c.steer;
    engine->runGameSeconds(3.0);
    EXPECT_GT(pos(car).x * c.sign, 3.f) << "steer " << c.steer << " turns toward +x for right";
    // Wrapping turns an angle such as 330 into -30, so left and right differ in sign.
    float yaw = sp::math::wrapAngle(sp::math::toEuler(car.transform().rotation()).y);
    EXPECT_GT(yaw * c.sign, 20.f);
    EXPECT_EQ(car.wheelsOnGround(), 4);

    // Straightens out and gathers speed first, so that the braking starts from a real speed.
    car.steerInput = 0.f;
    car.throttleInput = 1.f;
    engine->runGameSeconds(2.0);
    ASSERT_GT(car.speed(), 8.f);
    car.throttleInput = 0.f;
    car.brakeInput = 1.f;
    // Game time, not wall time; the 10 second limit in the loop keeps failing brakes from hanging
    // the test.
    double t0 = engine->time().time();
    while (car.speed() > 0.05f && engine->time().time() - t0 < 10.0) engine->frame();
    EXPECT_LT(engine->time().time() - t0, 4.0) << "brakes stop it within a few seconds";
    engine->runGameSeconds(1.0);
    EXPECT_LT(std::abs(car.speed()), 0.1f) << "and it stays stopped";
  }
}

TEST_F(CarTest, NitroIsFasterThanPlainThrottle) {
  // Returns plain numbers, because the second run loads a new scene and the first car is gone by
  // then.
  auto run = [this](float boost) {
    auto& car = makeCar();
    car.throttleInput = 1.f;
    car.boostInput = boost;
    engine->runGameSeconds(6.0);
    return std::pair{car.speed(), pos(car).z};
  };
  auto [plain, plainZ] = run(1.f);
  auto [nitro, nitroZ] = run(sp::car_tuning::kNitroBoostInput);
  EXPECT_GT(nitro, plain + 3.f);
  EXPECT_GT(nitroZ, plainZ + 10.f);
}

TEST_F(CarTest, StaysUprightOverAKerb) {
  auto& car = makeCar([](sp::Scene& s) {
    // The kerb is 0.15 high with its centre at 0.075, so it spans y 0 to 0.15; it is wide enough
    // that the car cannot pass beside it.
    sptest::addBox(s, "Kerb", Vec3(0.f, 0.075f, 18.f), Vec3(20.f, 0.15f, 0.5f));
    sptest::addBox(s, "Kerb2", Vec3(0.f, 0.075f, 40.f), Vec3(20.f, 0.15f, 0.5f));
  });
  car.throttleInput = 1.f;
  float maxTilt = 0.f;
  for (int i = 0; i < 60 * 7; ++i) {
    engine->frame();
    // Taken in every frame, since a car that tips and falls back would look fine at the end.
    maxTilt = std::max(maxTilt, sp::math::angle(car.transform().up(), sp::math::kUp));
  }
  EXPECT_GT(pos(car).z, 45.f) << "it drove over both kerbs";
  EXPECT_LT(maxTilt, 25.f);
  engine->runGameSeconds(1.0);
  EXPECT_LT(sp::math::angle(car.transform().up(), sp::math::kUp), 5.f);
  EXPECT_EQ(car.wheelsOnGround(), 4);
}

TEST_F(CarTest, PlayerCarReadsAxesAndTheGasButtonUnderTouchControl) {
  auto& car = makeCar([](sp::Scene& s) { s.createObject("Gas").addComponent<sp::GasButton>(); });
  car.playerControlled = true;
  input().scripted().setAxis("Horizontal", 0.5f);
  // The scripted axis gets two frames to reach the car's inputs.
  engine->frame();
  engine->frame();
  EXPECT_FLOAT_EQ(car.steerInput, 0.5f);
  EXPECT_FLOAT_EQ(car.throttleInput, 0.f);

  // The gas button only counts under touch control.
  engine->findObjectOfType<sp::GasButton>()->pressing = true;
  engine->frame();
  EXPECT_FLOAT_EQ(car.throttleInput, 0.f);
  // Set on the class, not on this car; the button is still pressed, so the next frame turns it
  // into full throttle.
  sp::CarSettings::setControlType(sp::CarControlType::Touch);
  engine->frame();
  EXPECT_FLOAT_EQ(car.throttleInput, 1.f);

  // A car that cannot be controlled ignores its inputs and holds still.
  car.canControl = false;
  // The gas button stays pressed throughout, so the car drives off below without a new press.
  engine->runGameSeconds(2.0);
  EXPECT_LT(std::abs(car.speed()), 0.5f);
  car.canControl = true;
  engine->runGameSeconds(2.0);
  EXPECT_GT(car.speed(), 3.f);
}

TEST_F(CarTest, PermanentGasDrivesAndTheCameraFollowsBehind) {
  auto& car =
      makeCar([](sp::Scene& s) { s.createObject("CarCamera").addComponent<sp::CarCamera>(); });
  auto* cam = engine->findObjectOfType<sp::CarCamera>();
  cam->setPlayerCar(&car);
  EXPECT_EQ(cam->playerCar(), &car);
  car.permanentGas = true;
  engine->runGameSeconds(4.0);
  EXPECT_GT(car.speed(), 10.f);
  // Points from the camera to the car. The height is dropped so that only the direction and
  // distance on the ground count.
  Vec3 back = pos(car) - cam->transform().position();
  back.y = 0.f;
  // A dot product of 0.9 allows about 26 degrees off the heading.
  EXPECT_GT(sp::math::dot(sp::math::normalize(back), car.transform().forward()), 0.9f);
  EXPECT_NEAR(sp::math::length(back), cam->thirdPersonDistance, 3.f);
  cam->thirdPersonDistance = 12.f;
  engine->runGameSeconds(2.0);
  back = pos(car) - cam->transform().position();
  back.y = 0.f;
  // Between the old and new distance there is some slack, as the camera trails a car that is still
  // driving.
  EXPECT_GT(sp::math::length(back), 9.f);
}

}  // namespace

namespace {

TEST_F(CarTest, TheBikeRidesTurnsAndItsCameraFollowsTheTargetItIsGiven) {
  loadTestScene([](sp::Scene& s) {
    sptest::addGround(s, 1000.f);
    sp::SceneObject& bike = s.createObject("Bike");
    sp::addBike(bike);
    // The lean is shown on this child, so the body itself can stay upright.
    bike.createChild("Model");
    s.createObject("BikeCamera").addComponent<sp::BikeCamera>();
  });
  auto* bike = engine->findObjectOfType<sp::BikeController>();
  auto* cam = engine->findObjectOfType<sp::BikeCamera>();
  // Set after loading, as the bike needs a pointer to the child's transform.
  bike->leanModel = &bike->object().findChild("Model")->transform();
  cam->setTarget(&bike->transform());
  EXPECT_EQ(cam->target(), &bike->transform());
  input().scripted().setAxis("Vertical", 1.f);
  engine->runGameSeconds(4.0);
  EXPECT_GT(bike->speed(), 15.f);
  EXPECT_LE(bike->speed(), bike->maxSpeed + 0.01f);
  EXPECT_GT(bike->transform().position().z, 30.f);
  input().scripted().setAxis("Horizontal", 1.f);
  engine->runGameSeconds(1.0);
  EXPECT_GT(bike->transform().position().x, 2.f) << "it turns right";
  // Wrapped so that a lean to the right reads as a negative angle and not as one just under 360.
  float lean = sp::math::wrapAngle(sp::math::toEuler(bike->leanModel->localRotation()).z);
  EXPECT_LT(lean, -10.f) << "the model leans into the turn";
  EXPECT_LT(sp::math::angle(bike->transform().up(), sp::math::kUp), 1.f)
      << "the body stays upright";
  Vec3 back = bike->transform().position() - cam->transform().position();
  back.y = 0.f;
  // It trails by its distance plus the lag of its smoothing (speed / sharpness).
  float lag = bike->speed() / cam->followSharpness;
  // With a speed of 20 and a sharpness of 5, for instance, the lag would be 4 on top of the
  // distance.
  EXPECT_NEAR(sp::math::length(back), cam->distance + lag, 1.5f);
  input().scripted().setAxis("Vertical", 0.f);
  input().scripted().setAxis("Horizontal", 0.f);
  engine->runGameSeconds(3.0);
  // With no throttle the bike has to slow down by itself.
  EXPECT_LT(bike->speed(), 0.5f);
}

}  // namespace
