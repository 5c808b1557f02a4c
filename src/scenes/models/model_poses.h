#pragma once
// Components that pose the primitive models from game state: lamps that glow while their
// light is lit, limbs that swing with the animator's "Speed", the transformation robot's parts
// moving between their car and robot places, and wings folding with the wing states.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"

namespace scenes::models {

// The lamp's own renderer glows in `onColor` while `light` is lit and shows `offColor` else.
class LampGlow : public sp::Component {
  SP_COMPONENT(LampGlow)
 public:
  sp::Ref<sp::Light> light{"light"};
  sp::Vec4 onColor{1.f};
  sp::Vec4 offColor{0.2f, 0.2f, 0.2f, 1.f};
  bool lit() const { return lit_; }
  void onCreate() override { apply(); }
  void onPostUpdate() override { apply(); }

 private:
  void apply();
  bool lit_ = false;
};

// Arms and legs swing about their shoulders and hips, faster and wider with the animator's
// "Speed"; the right arm thrusts forward in the "Melee" state.
class LimbSwing : public sp::Component {
  SP_COMPONENT(LimbSwing)
 public:
  sp::Ref<sp::Animator> animator{"animator"};
  sp::Ref<sp::Transform> leftArm{"leftArm"}, rightArm{"rightArm"}, leftLeg{"leftLeg"},
      rightLeg{"rightLeg"};
  float walkSpeed = 3.5f;  // speed of the widest ordinary swing
  float maxAngle = 40.f;   // degrees
  float strideLength = 1.6f;
  float swingAngle() const { return angle_; }
  void onPostUpdate() override;

 private:
  float phase_ = 0.f;
  float angle_ = 0.f;
};

// Parts that move between a car arrangement (0) and a robot arrangement (1). The blend follows
// the animator: "CarToRobot" runs 0 → 1 over its clip, "RobotToCar" 1 → 0; each part starts a
// little later than the one before, so the model unfolds in steps.
class TransformationPose : public sp::Component {
  SP_COMPONENT(TransformationPose)
 public:
  struct Pose {
    sp::Vec3 position{0.f};
    sp::Vec3 euler{0.f};
    sp::Vec3 scale{1.f};  // the part's size: its mesh is a unit shape
  };
  struct Part {
    sp::Ref<sp::Transform> transform{"part"};
    Pose car;
    Pose robot;
    float delay = 0.f;  // fraction of the clip before this part moves
  };
  sp::Ref<sp::Animator> animator{"animator"};
  std::vector<Part> parts;
  // 0 car … 1 robot, as last posed.
  float blend() const { return blend_; }
  void setBlend(float b);
  void onPostUpdate() override;

 private:
  float blend_ = 0.f;
};

// Wings fold up against the body when closed and lie flat when open, following "OpenWings"
// and "CloseWings"; with the animator switched off they keep their last pose.
class WingPose : public sp::Component {
  SP_COMPONENT(WingPose)
 public:
  sp::Ref<sp::Animator> animator{"animator"};
  sp::Ref<sp::Transform> leftWing{"leftWing"}, rightWing{"rightWing"};
  float foldedAngle = 80.f;  // degrees up from flat
  float openness() const { return open_; }
  void onCreate() override { apply(); }
  void onPostUpdate() override;

 private:
  void apply();
  float open_ = 0.f;
};

}  // namespace scenes::models
