#pragma once
// An animator: plays a controller's state machine on its object. Once per frame, after the
// components' onUpdate, it advances the current state (sending the clip events passed), takes
// at most one transition, and then runs the inverse-kinematics hook on its object's
// components. A disabled animator neither advances nor fires.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/math/math.h"

namespace sp {

class Animator;

enum class IKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

// Components that set hand and foot goals implement this; it runs after each animator update.
class AnimatorIKHandler {
 public:
  virtual ~AnimatorIKHandler() = default;
  virtual void onAnimatorIK(Animator& animator, int layer) = 0;
};

struct AnimatorStateInfo {
  std::string name;
  std::int32_t nameHash = 0;
  float length = 0.f;
  bool loop = false;
  // Play time over length; counts loops (1.5 = halfway through the second loop).
  float normalizedTime = 0.f;
  bool isName(std::string_view n) const;
};

class Animator : public Component {
  SP_COMPONENT(Animator)
 public:
  Animator() = default;
  explicit Animator(AnimatorControllerPtr controller) { setController(std::move(controller)); }

  // Starts over in the default state with default parameters.
  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }
  float speed = 1.f;

  // Parameters by name or by nameHash(name). Unknown names log once and read as zero.
  void setBool(std::string_view name, bool v);
  void setBool(std::int32_t hash, bool v);
  bool getBool(std::string_view name) const;
  bool getBool(std::int32_t hash) const;
  void setInteger(std::string_view name, int v);
  void setInteger(std::int32_t hash, int v);
  int getInteger(std::string_view name) const;
  int getInteger(std::int32_t hash) const;
  void setFloat(std::string_view name, float v);
  void setFloat(std::int32_t hash, float v);
  float getFloat(std::string_view name) const;
  float getFloat(std::int32_t hash) const;
  // A trigger stays set until a transition that needs it is taken.
  void setTrigger(std::string_view name);
  void setTrigger(std::int32_t hash);
  void resetTrigger(std::string_view name);
  void resetTrigger(std::int32_t hash);
  bool isTriggerSet(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Jumps to a state at once (events before `normalizedTime` do not fire).
  bool play(std::string_view state, float normalizedTime = 0.f);
  bool play(std::int32_t stateHash, float normalizedTime = 0.f);
  // The same with a cross-fade of `duration` seconds from the current state.
  bool crossFade(std::string_view state, float duration, float normalizedTime = 0.f);
  bool crossFade(std::int32_t stateHash, float duration, float normalizedTime = 0.f);

  AnimatorStateInfo currentState() const;
  bool isInTransition() const { return fadeDuration_ > 0.f && fadeElapsed_ < fadeDuration_; }
  // 0..1 through the current cross-fade (1 when none).
  float transitionProgress() const;
  // The state faded out of during a cross-fade (empty when none).
  const std::string& previousStateName() const { return fadeFrom_; }

  // Inverse-kinematics goals, kept as data for a renderer (set them in onAnimatorIK).
  void setIKPosition(IKGoal g, const Vec3& p) { ik_[int(g)].position = p; }
  void setIKPositionWeight(IKGoal g, float w) { ik_[int(g)].positionWeight = math::clamp01(w); }
  void setIKRotation(IKGoal g, const Quat& q) { ik_[int(g)].rotation = q; }
  void setIKRotationWeight(IKGoal g, float w) { ik_[int(g)].rotationWeight = math::clamp01(w); }
  Vec3 getIKPosition(IKGoal g) const { return ik_[int(g)].position; }
  float getIKPositionWeight(IKGoal g) const { return ik_[int(g)].positionWeight; }
  Quat getIKRotation(IKGoal g) const { return ik_[int(g)].rotation; }
  float getIKRotationWeight(IKGoal g) const { return ik_[int(g)].rotationWeight; }
  // Whether the IK hook runs after each update.
  bool ikPass = true;

  // Advances by dt seconds (the animation system calls it once per frame).
  void advance(float dt);

  void onEnabled() override;
  void onDisabled() override;

 private:
  struct Param {
    AnimatorParameterType type;
    float value = 0.f;
    bool trigger = false;
  };
  struct IKData {
    Vec3 position{0.f};
    float positionWeight = 0.f;
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float rotationWeight = 0.f;
  };
  Param* param(std::int32_t hash, AnimatorParameterType want, std::string_view name) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool takeTransition(const AnimatorTransition& t, bool fromAnyState);
  void enter(int stateIndex, float normalizedTime, float fade);
  const AnimatorState* current() const;

  AnimatorControllerPtr controller_;
  mutable std::vector<std::pair<std::int32_t, Param>> params_;
  mutable std::vector<std::int32_t> warned_;
  int state_ = -1;
  double time_ = 0.0;          // seconds in the current state, loops counted
  std::uint64_t entered_ = 0;  // bumps on every state change
  std::string fadeFrom_;
  float fadeDuration_ = 0.f;
  float fadeElapsed_ = 0.f;
  std::array<IKData, 4> ik_{};
};

}  // namespace sp
