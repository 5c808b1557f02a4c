/*
 * Builds the player robot from primitive parts under a given parent and supplies the animator
 * controller it plays. The build takes colours from the catalog, places the trunk and head, then
 * lets two helpers hang the limbs from pivots at shoulder and hip height. The transforms they
 * return fill the model struct, and the pivots also go to a LimbSwing component together with the
 * animator. An animator already on the parent is used as it is, so a caller who wants another
 * controller must add it before building.
 */
#include "scenes/models/robot_model.h"

#include <memory>

#include "scenes/models/model_parts.h"
#include "scenes/models/model_poses.h"

namespace scenes {

using models::addPart;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// The lambda runs on the first call and its result stays in a function static, so later calls
// return the same shared controller. Both clips have empty event lists and call nothing.
sp::AnimatorControllerPtr robotAnimatorController() {
  static const sp::AnimatorControllerPtr kController = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "Robot";
    using T = sp::AnimatorParameterType;
    // Grounded starts at 1, so the robot counts as standing until something clears it.
    c->addParameter("Speed", T::Float)
        .addParameter("Grounded", T::Bool, 1.f)
        .addParameter("Sprint", T::Bool)
        .addParameter("Jump", T::Trigger)
        .addParameter("Land", T::Trigger)
        .addParameter("Melee", T::Trigger)
        .addParameter("Hit", T::Trigger)
        .addParameter("PowerUp", T::Trigger);
    c->addState("Locomotion", sp::AnimationClip{"Locomotion", 1.f, true, {}});
    c->addState("Melee", sp::AnimationClip{"Melee", 0.45f, false, {}});
    c->defaultState = "Locomotion";
    // The trigger enters Melee from any state, and the end of the 0.45 clip leads back, so no exit
    // parameter is needed.
    sp::AnimatorTransition toMelee;
    toMelee.to = "Melee";
    toMelee.conditions = {sp::AnimatorCondition::isTrue("Melee")};
    c->addAnyStateTransition(toMelee);
    c->addTransitionAtEnd("Melee", "Locomotion");
    return c;
  }();
  return kController;
}

namespace {

struct LimbParts {
  sp::Transform* pivot;
  sp::Transform* end;
};

// The parts hang at negative y, so turning the pivot swings the whole arm. Neighbours overlap
// slightly to leave no gap: the upper arm reaches down to -0.45 and the forearm starts at -0.43.
LimbParts addArm(sp::SceneObject& body, const char* name, float x, const sp::MaterialPtr& armour,
                 const sp::MaterialPtr& trim) {
  sp::SceneObject& pivot = body.createChild(name);
  pivot.transform().setLocalPosition(Vec3(x, 1.68f, 0.f));
  addPart(pivot, "ShoulderPad", PrimitiveMesh::Box, Vec3(0.f, 0.03f, 0.f), Vec3(0.32f, 0.2f, 0.36f),
          trim);
  addPart(pivot, "UpperArm", PrimitiveMesh::Box, Vec3(0.f, -0.25f, 0.f), Vec3(0.2f, 0.4f, 0.22f),
          armour);
  addPart(pivot, "Forearm", PrimitiveMesh::Box, Vec3(0.f, -0.62f, 0.f), Vec3(0.23f, 0.38f, 0.25f),
          trim);
  sp::SceneObject& fist = addPart(pivot, "Fist", PrimitiveMesh::Box, Vec3(0.f, -0.88f, 0.f),
                                  Vec3(0.2f, 0.18f, 0.2f), armour);
  return {&pivot.transform(), &fist.transform()};
}

// The sole ends up at 1 - 0.94 - 0.06 = 0, level with the body's origin. Hip height and foot
// offset must change together, or the robot floats or sinks.
LimbParts addLeg(sp::SceneObject& body, const char* name, float x, const sp::MaterialPtr& armour,
                 const sp::MaterialPtr& trim) {
  sp::SceneObject& pivot = body.createChild(name);
  pivot.transform().setLocalPosition(Vec3(x, 1.f, 0.f));
  addPart(pivot, "Thigh", PrimitiveMesh::Box, Vec3(0.f, -0.27f, 0.f), Vec3(0.26f, 0.55f, 0.28f),
          armour);
  addPart(pivot, "Knee", PrimitiveMesh::Sphere, Vec3(0.f, -0.52f, 0.06f), Vec3(0.2f), trim);
  addPart(pivot, "Shin", PrimitiveMesh::Box, Vec3(0.f, -0.72f, 0.f), Vec3(0.24f, 0.42f, 0.26f),
          trim);
  sp::SceneObject& foot = addPart(pivot, "Foot", PrimitiveMesh::Box, Vec3(0.f, -0.94f, 0.06f),
                                  Vec3(0.3f, 0.12f, 0.42f), armour);
  return {&pivot.transform(), &foot.transform()};
}

}  // namespace

RobotModel buildRobotModel(sp::SceneObject& parent, int robotIndex) {
  models::RobotColors c = models::robotColors(robotIndex);
  auto armour = models::flatMaterial("RobotArmour", c.armour);
  auto trim = models::flatMaterial("RobotTrim", c.trim);
  auto joint = models::flatMaterial("RobotJoint", Vec4(0.18f, 0.18f, 0.2f, 1.f));
  auto visor = models::glowMaterial("RobotVisor", c.visor);
  auto badge = models::glowMaterial("RobotBadge", Vec4(1.f, 0.85f, 0.2f, 1.f));

  RobotModel m;
  sp::SceneObject& body = parent.createChild("RobotBody");
  m.root = &body;
  addPart(body, "Pelvis", PrimitiveMesh::Box, Vec3(0.f, 1.02f, 0.f), Vec3(0.55f, 0.2f, 0.3f),
          joint);
  m.torso = &addPart(body, "Torso", PrimitiveMesh::Box, Vec3(0.f, 1.45f, 0.f),
                     Vec3(0.78f, 0.62f, 0.42f), armour)
                 .transform();
  addPart(body, "ChestPlate", PrimitiveMesh::Box, Vec3(0.f, 1.5f, 0.22f), Vec3(0.52f, 0.3f, 0.05f),
          trim);
  // The badge must stand proud of the chest plate to be seen: the plate's front is at 0.22 + 0.025
  // = 0.245, the badge's at 0.25 + 0.015 = 0.265.
  addPart(body, "Badge", PrimitiveMesh::Box, Vec3(0.f, 1.52f, 0.25f), Vec3(0.14f, 0.14f, 0.03f),
          badge);
  addPart(body, "Neck", PrimitiveMesh::Cylinder, Vec3(0.f, 1.8f, 0.f), Vec3(0.16f, 0.05f, 0.16f),
          joint);
  sp::SceneObject& head =
      addPart(body, "Head", c.roundHead ? PrimitiveMesh::Sphere : PrimitiveMesh::Box,
              Vec3(0.f, 1.97f, 0.f), Vec3(0.36f, 0.34f, 0.36f), armour);
  m.head = &head.transform();
  addPart(head, "Visor", PrimitiveMesh::Box, Vec3(0.f, 0.02f, 0.17f), Vec3(0.3f, 0.08f, 0.06f),
          visor);
  addPart(head, "Antenna", PrimitiveMesh::Cylinder, Vec3(0.12f, 0.24f, 0.f),
          Vec3(0.03f, 0.08f, 0.03f), trim);

  LimbParts la = addArm(body, "LeftArm", -0.5f, armour, trim);
  LimbParts ra = addArm(body, "RightArm", 0.5f, armour, trim);
  LimbParts ll = addLeg(body, "LeftLeg", -0.2f, armour, trim);
  LimbParts rl = addLeg(body, "RightLeg", 0.2f, armour, trim);
  m.leftArm = la.pivot;
  m.leftHand = la.end;
  m.rightArm = ra.pivot;
  m.rightHand = ra.end;
  m.leftLeg = ll.pivot;
  m.leftFoot = ll.end;
  m.rightLeg = rl.pivot;
  m.rightFoot = rl.end;

  sp::Animator* animator = parent.getComponent<sp::Animator>();
  if (!animator) animator = &parent.addComponent<sp::Animator>(robotAnimatorController());
  m.animator = animator;
  // The swing sits on the body, not on the parent, so it goes away together with the limbs it
  // turns.
  auto& swing = body.addComponent<models::LimbSwing>();
  swing.animator = animator;
  swing.leftArm = m.leftArm;
  swing.rightArm = m.rightArm;
  swing.leftLeg = m.leftLeg;
  swing.rightLeg = m.rightLeg;
  return m;
}

}  // namespace scenes
