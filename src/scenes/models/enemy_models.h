#pragma once
// The enemies' models, built from coloured primitives under a given object (feet at its
// origin, facing +z): soldiers, mech walkers, anti-aircraft turrets and dragons, with the named
// points their behaviours use (heads, muzzles, hands, spawn points) and the components that pose
// them from game state (legs that walk with the agent, wings that beat, hands that reach).
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/gfx/gfx.h"
#include "platform/nav/nav_agent.h"

namespace scenes::models {

// Legs swing about their hips with the navigation agent's speed (a standing walker keeps
// them still); the body bobs a little with each stride.
class WalkerLegs : public sp::Component {
  SP_COMPONENT(WalkerLegs)
 public:
  sp::Ref<sp::NavAgent> agent{"agent"};
  std::vector<sp::Ref<sp::Transform>> legs;  // alternate in pairs: even forward, odd back
  sp::Ref<sp::Transform> body{"body"};
  float strideLength = 2.f;  // metres per full swing cycle
  float maxAngle = 30.f;     // degrees at full speed
  float fullSpeed = 3.f;
  float bobHeight = 0.08f;
  float swingAngle() const { return angle_; }
  void onPostUpdate() override;

 private:
  float phase_ = 0.f;
  float angle_ = 0.f;
  float bodyY_ = -1.f;
};

// Wings beat up and down about their roots all the time, faster while the animator plays
// its fire state.
class WingBeat : public sp::Component {
  SP_COMPONENT(WingBeat)
 public:
  sp::Ref<sp::Transform> leftWing{"leftWing"}, rightWing{"rightWing"};
  float beatsPerSecond = 1.2f;
  float amplitude = 35.f;  // degrees
  float angle() const { return angle_; }
  void onPostUpdate() override;

 private:
  float phase_ = 0.f;
  float angle_ = 0.f;
};

// Hands follow the animator's hand goals by their weights (there are no bones to bend).
class HandReach : public sp::Component {
  SP_COMPONENT(HandReach)
 public:
  sp::Ref<sp::Animator> animator{"animator"};
  sp::Ref<sp::Transform> leftHand{"leftHand"}, rightHand{"rightHand"};
  void onCreate() override;
  void onPostUpdate() override;

 private:
  sp::Vec3 leftRest_{0.f}, rightRest_{0.f};
};

struct SoldierModel {
  sp::SceneObject* root = nullptr;  // "SoldierBody"
  sp::Transform* head = nullptr;
  sp::Transform* muzzle = nullptr;  // rifle tip, facing forward
  sp::SceneObject* muzzleFlash = nullptr;
  sp::Transform* leftHand = nullptr;
  sp::Transform* rightHand = nullptr;
  sp::Transform* leftHandGrip = nullptr;  // where the hands hold the rifle
  sp::Transform* rightHandGrip = nullptr;
  sp::Transform* bloodPoint = nullptr;
  std::vector<sp::Transform*> legs;
  sp::SceneObject* body = nullptr;  // the intact figure, hidden at death
  sp::SceneObject* cut = nullptr;   // the fallen pieces shown at death (inactive)
};
// A soldier about 1.8 units tall in fatigues and helmet with a rifle; `officer` wears red.
SoldierModel buildSoldierModel(sp::SceneObject& parent, bool officer = false);

struct MechModel {
  sp::SceneObject* root = nullptr;  // "MechBody"
  sp::Transform* cockpit = nullptr;
  std::vector<sp::Transform*> legs;
  std::vector<sp::Transform*> spawnPoints;  // cannon mouths
  sp::SceneObject* muzzleFlash = nullptr;
  sp::SceneObject* body = nullptr;
  sp::SceneObject* cut = nullptr;
};
// A two-legged walker about 4.5 units tall: a cockpit on hips, two arm cannons.
MechModel buildMechModel(sp::SceneObject& parent);

struct TurretModel {
  sp::SceneObject* base = nullptr;  // "TurretBase", under `parent`
  sp::SceneObject* head = nullptr;  // "TurretHead": the part that aims (not under the base)
  std::vector<sp::Transform*> muzzles;
  sp::SceneObject* muzzleFlash = nullptr;
  sp::SceneObject* body = nullptr;  // the head's guns, hidden at death
  sp::SceneObject* cut = nullptr;
};
// An anti-aircraft gun: a concrete base and a twin-barrelled head. The head is a child of
// `headParent` (so it can turn on all axes without tilting the base), placed above the base.
TurretModel buildTurretModel(sp::SceneObject& baseParent, sp::SceneObject& headParent);

struct DragonModel {
  sp::SceneObject* root = nullptr;  // "DragonBody"
  sp::Transform* leftWing = nullptr;
  sp::Transform* rightWing = nullptr;
  sp::Transform* mouth = nullptr;
  sp::SceneObject* body = nullptr;
  sp::SceneObject* cut = nullptr;  // the broken body shown at death (inactive)
};
// A dragon about 7 units long with a 10-unit wingspan, in `color`.
// The dragon's size over the model as built (wing span about 10 m at 1).
inline constexpr float kDragonModelScale = 1.8f;
DragonModel buildDragonModel(sp::SceneObject& parent, const sp::Vec4& color);

// The animator a soldier plays: bool parameters "idle", "walk", "shoot", "dead".
sp::AnimatorControllerPtr soldierAnimatorController();
// The animator a dragon plays: the "FIRE" trigger and its breath state.
sp::AnimatorControllerPtr dragonAnimatorController();

}  // namespace scenes::models
