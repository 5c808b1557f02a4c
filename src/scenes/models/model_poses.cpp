/*
 * Reads light and animator state after the frame's updates and writes it into materials and local
 * transforms. Each component keeps a little state of its own, such as a stride phase or a blend,
 * so a pose can continue or hold when its source is switched off. Unset references are skipped, so
 * a partly wired model still runs.
 */
#include "scenes/models/model_poses.h"

#include <cmath>

namespace scenes::models {

using sp::Vec3;

// A missing light counts as unlit. The lit flag is stored before the renderer is looked up, so
// `lit()` is right even on an object that draws nothing.
void LampGlow::apply() {
  sp::Light* l = light.get();
  lit_ = l && l->isLit();
  auto* r = object().getComponent<sp::MeshRenderer>();
  if (!r) return;
  sp::Material& m = r->material();
  m.color = lit_ ? onColor : offColor;
  m.emissionEnabled = lit_;
  m.emissionColor = onColor;
}

void LimbSwing::onPostUpdate() {
  float speed = 0.f;
  bool melee = false;
  // Without an active animator, or without a "Speed" parameter, the speed stays 0 and the limbs
  // return to rest. Taking the absolute value makes walking backwards swing them too.
  if (sp::Animator* a = animator.get(); a && a->isActiveAndEnabled()) {
    if (a->hasParameter("Speed")) speed = std::abs(a->getFloat("Speed"));
    melee = a->currentState().isName("Melee");
  }
  float dt = engine().time().deltaTime();
  // One stride (two steps) per strideLength metres walked.
  phase_ = std::fmod(phase_ + dt * speed / strideLength * 2.f * 3.14159265f, 2.f * 3.14159265f);
  // Speed widens the swing only up to `walkSpeed`: 1.75 of 3.5 gives 20 of the 40 degrees. Beyond
  // that only the cadence rises.
  float reach = sp::math::clamp01(speed / walkSpeed);
  // Standing still resets the stride, so the next walk starts from straight limbs.
  if (reach <= 0.f) phase_ = 0.f;
  angle_ = std::sin(phase_) * maxAngle * reach;
  auto swing = [](sp::Ref<sp::Transform>& t, float deg) {
    if (sp::Transform* tr = t.get()) tr->setLocalEulerAngles(Vec3(deg, 0.f, 0.f));
  };
  swing(leftLeg, angle_);
  swing(rightLeg, -angle_);
  swing(leftArm, -angle_);
  swing(rightArm, melee ? -90.f : angle_);
}

void TransformationPose::setBlend(float b) {
  blend_ = sp::math::clamp01(b);
  for (Part& p : parts) {
    sp::Transform* t = p.transform.get();
    if (!t) continue;
    float span = 1.f - p.delay;
    // Each part's own progress is rescaled to the time left after its delay: delay 0.2 at blend
    // 0.6 gives 0.4 / 0.8 = 0.5. A delay of 1 or more avoids the division and pins the part to its
    // robot pose.
    float k = span > 0.f ? sp::math::clamp01((blend_ - p.delay) / span) : 1.f;
    // Ease in and out, so each part settles into place.
    k = k * k * (3.f - 2.f * k);
    t->setLocalPosition(sp::math::lerp(p.car.position, p.robot.position, k));
    t->setLocalRotation(
        sp::math::nlerp(sp::math::fromEuler(p.car.euler), sp::math::fromEuler(p.robot.euler), k));
    t->setLocalScale(sp::math::lerp(p.car.scale, p.robot.scale, k));
  }
}

void TransformationPose::onPostUpdate() {
  sp::Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled()) return;
  sp::AnimatorStateInfo s = a->currentState();
  // Clamping holds the end pose once a clip has run past its length. States other than the two
  // below leave the parts as they are.
  float t = sp::math::clamp01(s.normalizedTime);
  if (s.isName("CarToRobot"))
    setBlend(t);
  else if (s.isName("RobotToCar"))
    setBlend(1.f - t);
}

// Openness 0 folds the wings by the full 80 degrees, 0.5 gives 40 and 1 lays them flat.
void WingPose::apply() {
  float up = foldedAngle * (1.f - open_);
  // A positive turn about z lifts +x: the right wing folds up with +up, the left with -up.
  if (sp::Transform* l = leftWing.get()) l->setLocalEulerAngles(Vec3(0.f, 0.f, -up));
  if (sp::Transform* r = rightWing.get()) r->setLocalEulerAngles(Vec3(0.f, 0.f, up));
}

void WingPose::onPostUpdate() {
  if (sp::Animator* a = animator.get(); a && a->isActiveAndEnabled()) {
    sp::AnimatorStateInfo s = a->currentState();
    float t = sp::math::clamp01(s.normalizedTime);
    if (s.isName("OpenWings"))
      open_ = t;
    else if (s.isName("CloseWings"))
      open_ = 1.f - t;
  }
  apply();
}

}  // namespace scenes::models
