#pragma once
// Tuning of the car controller's raycast vehicle, set for the 0.02 s physics step. Distances in
// metres, forces in newtons, speeds in metres per second, angles in radians. The car object's
// origin is the centre of its hull box.
namespace sp::car_tuning {

// Hull
inline constexpr float kMass = 1200.f;
inline constexpr float kHullWidth = 1.8f;
inline constexpr float kHullHeight = 0.8f;
inline constexpr float kHullLength = 4.2f;
// Centre of mass below the hull centre: a low one keeps the car on its wheels in hard turns.
inline constexpr float kCenterOfMassHeight = -0.45f;
inline constexpr float kAngularDrag = 0.6f;

// Wheels and suspension
inline constexpr float kWheelRadius = 0.36f;
inline constexpr float kWheelWidth = 0.25f;
inline constexpr float kHalfTrack = 0.8f;
inline constexpr float kFrontAxle = 1.35f;
inline constexpr float kRearAxle = -1.3f;
inline constexpr float kWheelMountHeight = -0.15f;
inline constexpr float kSuspensionRestLength = 0.32f;
inline constexpr float kSuspensionTravelCm = 30.f;
inline constexpr float kSuspensionStiffness = 32.f;
inline constexpr float kSuspensionCompression = 3.2f;
inline constexpr float kSuspensionDamping = 4.4f;
inline constexpr float kMaxSuspensionForce = 40000.f;
inline constexpr float kFrictionSlip = 2.6f;
// How much the wheel forces roll the hull; small values keep it upright over kerbs.
inline constexpr float kRollInfluence = 0.08f;

// Engine and brakes (engine force is split over the two driven rear wheels)
inline constexpr float kEngineForce = 5200.f;
inline constexpr float kReverseForce = 2600.f;
inline constexpr float kBrakeForce = 90.f;       // per wheel, impulse limit per step
inline constexpr float kHandbrakeForce = 120.f;  // while the car cannot be controlled
inline constexpr float kRollingBrake = 4.f;      // off the throttle
inline constexpr float kTopSpeed = 30.f;         // about 108 km/h
inline constexpr float kReverseTopSpeed = 8.f;
// Nitro: boost input above 1
inline constexpr float kNitroBoostInput = 2.5f;
inline constexpr float kNitroForceFactor = 1.8f;
inline constexpr float kNitroTopSpeed = 42.f;  // about 150 km/h

// Steering
inline constexpr float kMaxSteerAngle = 0.6f;
inline constexpr float kSteerRate = 3.f;  // radians per second toward the wanted angle
// At top speed only this fraction of the full lock is used.
inline constexpr float kHighSpeedSteerFraction = 0.35f;

}  // namespace sp::car_tuning
