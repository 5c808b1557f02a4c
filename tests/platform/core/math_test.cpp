/*
 * Pins the conventions of the math functions with values that can be worked out by hand: angles in
 * degrees, +z forward, +y up and +x right. Rotations are mostly compared by the angle between them
 * rather than by component, because q and -q, or two different Euler triples, can stand for the
 * same rotation.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace m = sp::math;

namespace {

TEST(Math, EulerAppliesZThenXThenYAndReadsBackInRange) {
  // Turning 90 degrees about y faces +x; pitching 90 about x faces down.
  EXPECT_TRUE(m::approx(m::fromEuler(0, 90, 0) * m::kForward, {1, 0, 0}));
  EXPECT_TRUE(m::approx(m::fromEuler(90, 0, 0) * m::kForward, {0, -1, 0}));
  EXPECT_TRUE(m::approx(m::fromEuler(0, 0, 90) * m::kRight, {0, 1, 0}));
  // z first, then x, then y.
  sp::Quat q = m::fromEuler(30, 60, 45);
  // Quaternion products act from right to left, so the z turn stands last to be applied first.
  sp::Quat manual =
      m::angleAxis(60, m::kUp) * m::angleAxis(30, m::kRight) * m::angleAxis(45, m::kForward);
  EXPECT_LT(m::angle(q, manual), 1e-3f);
  // The cases include angles past 180 and a pitch of 89, close to 90 where y and z turns become
  // hard to tell apart.
  const sp::Vec3 cases[] = {{10, 20, 30}, {350, 10, 5}, {45, 270, 180},
                            {0, 0, 0},    {89, 10, 0},  {300, 200, 100}};
  for (auto e : cases) {
    // The triple read back may differ from the one put in, so only its range and the rotation it
    // rebuilds are checked.
    sp::Vec3 back = m::toEuler(m::fromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    EXPECT_LT(m::angle(m::fromEuler(back), m::fromEuler(e)), 0.05f)
        << e.x << " " << e.y << " " << e.z;
  }
  // Negative pitch comes back wrapped into the range: -10 + 360 = 350.
  EXPECT_NEAR(m::toEuler(m::fromEuler(-10, 0, 0)).x, 350.f, 1e-3f);
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
  // Straight up and straight down are parallel to the default up vector, which leaves the roll
  // undefined unless handled apart. (1, 1, 1) is not of unit length, so the expected direction is
  // normalized.
  sp::Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
  for (auto d : dirs) {
    sp::Quat q = m::lookRotation(d);
    EXPECT_TRUE(m::approx(q * m::kForward, m::normalize(d), 1e-3f));
  }
  EXPECT_TRUE(m::approx(m::lookRotation({1, 0, 0}) * m::kUp, {0, 1, 0}));
  // A zero direction has no facing and yields the identity.
  EXPECT_LT(m::angle(m::lookRotation({0, 0, 0}), m::identity()), 1e-4f);
}

TEST(Math, SlerpTakesTheShortestArc) {
  sp::Quat a = m::fromEuler(0, 10, 0);
  sp::Quat b = -m::fromEuler(0, 350, 0);  // same rotation as -10, written the long way
  sp::Quat mid = m::slerp(a, b, 0.5f);
  // Halfway between 10 and -10 degrees is 0; the long way round would end at 180.
  EXPECT_LT(m::angle(mid, m::identity()), 1e-2f);
  EXPECT_LT(m::angle(m::nlerp(a, b, 0.5f), m::identity()), 1e-2f);
  EXPECT_LT(m::angle(m::slerp(a, b, 2.f), b), 1e-3f);  // t is clamped
}

TEST(Math, StepsNeverOvershoot) {
  EXPECT_FLOAT_EQ(m::moveTowards(0.f, 1.f, 0.3f), 0.3f);
  // 0.9 + 0.3 would be 1.2, so the step stops at the target.
  EXPECT_FLOAT_EQ(m::moveTowards(0.9f, 1.f, 0.3f), 1.f);
  EXPECT_FLOAT_EQ(m::moveTowards(1.f, -1.f, 0.5f), 0.5f);
  EXPECT_TRUE(m::approx(m::moveTowards(sp::Vec3(0), {3, 4, 0}, 10.f), {3, 4, 0}));
  // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
  EXPECT_TRUE(m::approx(m::moveTowards(sp::Vec3(0), {3, 4, 0}, 1.f), {0.6f, 0.8f, 0}));
  // The short way from 350 to 10 leads up through 360, hence 355 and not 345.
  EXPECT_FLOAT_EQ(m::moveTowardsAngle(350.f, 10.f, 5.f), 355.f);
  EXPECT_LT(m::angle(m::rotateTowards(m::identity(), m::fromEuler(0, 90, 0), 30.f),
                     m::fromEuler(0, 30, 0)),
            1e-2f);
}

TEST(Math, ClampsAndAngles) {
  EXPECT_FLOAT_EQ(m::clamp(5.f, 0.f, 1.f), 1.f);
  EXPECT_EQ(m::clamp(-3, 0, 10), 0);
  // lerp clamps t, so 1.5 counts as 1.
  EXPECT_FLOAT_EQ(m::lerp(0.f, 10.f, 1.5f), 10.f);
  EXPECT_FLOAT_EQ(m::wrapAngle(270.f), -90.f);
  // 350 is taken as -10 before clamping, which puts it below the lower bound.
  EXPECT_FLOAT_EQ(m::clampAngle(350.f, -5.f, 5.f), -5.f);
  EXPECT_FLOAT_EQ(m::clampAngle(30.f, -5.f, 5.f), 5.f);
  EXPECT_FLOAT_EQ(m::deltaAngle(350.f, 10.f), 20.f);
  EXPECT_NEAR(m::repeat(7.5f, 3.f), 1.5f, 1e-5f);
  // The value rises to 3 and turns back for the remaining 1, giving 2.
  EXPECT_NEAR(m::pingPong(4.f, 3.f), 2.f, 1e-5f);
  EXPECT_NEAR(m::angle(sp::Vec3(1, 0, 0), sp::Vec3(0, 1, 0)), 90.f, 1e-3f);
  // A positive turn about up carries +z to +x, so going from +x to +z is negative.
  EXPECT_NEAR(m::signedAngle({1, 0, 0}, {0, 0, 1}, m::kUp), -90.f, 1e-3f);
}

}  // namespace
