/*
 * Builds one set of parts that can take the shape of a car or of a robot, and the animator
 * controller that times the change. A constant table gives each part a mesh, a material index, a
 * pose for either shape and a delay. The builder makes a child object per row and copies the row's
 * poses into a TransformationPose component, which also receives the animator. The animator is
 * taken from the parent if present, else added with the controller defined here.
 */
#include "scenes/models/transformation_robot_model.h"

#include <memory>

#include "scenes/models/model_parts.h"
#include "scenes/models/model_poses.h"

namespace scenes {

using models::TransformationPose;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// Built once and shared by later calls. It has no parameters and no transitions, so nothing in the
// controller itself leaves Idle: code outside has to start the two clips. Neither of them loops.
sp::AnimatorControllerPtr transformationAnimatorController() {
  static const sp::AnimatorControllerPtr kController = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "TransformationRobot";
    c->addState("Idle", sp::AnimationClip{"Idle", 1.f, true, {}});
    c->addState("CarToRobot", sp::AnimationClip{"CarToRobot", kCarToRobotClip, false, {}});
    c->addState("RobotToCar", sp::AnimationClip{"RobotToCar", kRobotToCarClip, false, {}});
    c->defaultState = "Idle";
    return c;
  }();
  return kController;
}

namespace {

// One row of the part table. A pose is position, rotation in degrees and size, in that order;
// empty braces mean no rotation. The robot poses repeat numbers from buildRobotModel: HullFront
// ends as its Torso at height 1.45 with size 0.78 by 0.62 by 0.42, so a change there needs the
// same change here to keep the shapes matching.
struct PartSpec {
  const char* name;
  PrimitiveMesh mesh;
  int material;  // index into the model's materials
  TransformationPose::Pose car;
  TransformationPose::Pose robot;
  float delay;
};

// The order must match the initialisers of the material array in buildTransformationRobotModel,
// since rows refer to materials by position. kMatCount stays last because it sizes that array; a
// value added here without its material leaves a null entry and still compiles.
enum Mat { kPaint, kRoof, kGlass, kTrim, kTyre, kArmour, kRed, kBlue, kVisor, kMatCount };

// Car places: the hull's middle 0.83 above the ground. Robot places: the robot model's.
const PartSpec kParts[] = {
    {"HullFront",
     PrimitiveMesh::Box,
     kPaint,
     {{0.f, 0.73f, 1.05f}, {}, {1.7f, 0.5f, 2.1f}},
     {{0.f, 1.45f, 0.f}, {}, {0.78f, 0.62f, 0.42f}},
     0.f},
    {"HullRear",
     PrimitiveMesh::Box,
     kPaint,
     {{0.f, 0.73f, -1.05f}, {}, {1.7f, 0.5f, 2.1f}},
     {{0.f, 1.02f, 0.f}, {}, {0.55f, 0.2f, 0.3f}},
     0.05f},
    {"Bonnet",
     PrimitiveMesh::Box,
     kRoof,
     {{0.f, 1.f, 1.45f}, {}, {1.6f, 0.06f, 1.2f}},
     {{0.f, 1.5f, -0.24f}, {}, {0.6f, 0.42f, 0.06f}},
     0.2f},
    {"Roof",
     PrimitiveMesh::Box,
     kRoof,
     {{0.f, 1.46f, -0.35f}, {}, {1.5f, 0.1f, 1.7f}},
     {{0.f, 1.5f, 0.22f}, {}, {0.52f, 0.3f, 0.05f}},
     0.25f},
    {"Cabin",
     PrimitiveMesh::Box,
     kGlass,
     {{0.f, 1.19f, -0.3f}, {}, {1.46f, 0.42f, 1.9f}},
     {{0.f, 1.97f, 0.f}, {}, {0.36f, 0.34f, 0.36f}},
     0.3f},
    {"Visor",
     PrimitiveMesh::Box,
     kVisor,
     {{0.f, 1.19f, 0.6f}, {}, {1.3f, 0.3f, 0.04f}},
     {{0.f, 1.99f, 0.18f}, {}, {0.3f, 0.08f, 0.06f}},
     0.35f},
    {"LeftDoor",
     PrimitiveMesh::Box,
     kPaint,
     {{-0.86f, 0.73f, 0.f}, {}, {0.06f, 0.4f, 1.6f}},
     {{-0.5f, 1.43f, 0.f}, {}, {0.2f, 0.5f, 0.22f}},
     0.15f},
    {"RightDoor",
     PrimitiveMesh::Box,
     kPaint,
     {{0.86f, 0.73f, 0.f}, {}, {0.06f, 0.4f, 1.6f}},
     {{0.5f, 1.43f, 0.f}, {}, {0.2f, 0.5f, 0.22f}},
     0.15f},
    {"FrontBumper",
     PrimitiveMesh::Box,
     kTrim,
     {{0.f, 0.55f, 2.12f}, {}, {1.74f, 0.16f, 0.16f}},
     {{-0.5f, 1.f, 0.f}, {}, {0.23f, 0.4f, 0.25f}},
     0.2f},
    {"RearBumper",
     PrimitiveMesh::Box,
     kTrim,
     {{0.f, 0.55f, -2.12f}, {}, {1.74f, 0.16f, 0.16f}},
     {{0.5f, 1.f, 0.f}, {}, {0.23f, 0.4f, 0.25f}},
     0.2f},
    {"LeftLeg",
     PrimitiveMesh::Box,
     kArmour,
     {{-0.4f, 0.6f, -1.f}, {}, {0.3f, 0.2f, 1.6f}},
     {{-0.2f, 0.52f, 0.f}, {}, {0.26f, 0.98f, 0.28f}},
     0.1f},
    {"RightLeg",
     PrimitiveMesh::Box,
     kArmour,
     {{0.4f, 0.6f, -1.f}, {}, {0.3f, 0.2f, 1.6f}},
     {{0.2f, 0.52f, 0.f}, {}, {0.26f, 0.98f, 0.28f}},
     0.1f},
    // Front wheels become the shoulders, rear wheels the feet.
    {"WheelFL",
     PrimitiveMesh::Cylinder,
     kTyre,
     {{-0.82f, 0.36f, 1.35f}, {0.f, 0.f, 90.f}, {0.72f, 0.14f, 0.72f}},
     {{-0.5f, 1.72f, 0.f}, {0.f, 0.f, 90.f}, {0.38f, 0.16f, 0.38f}},
     0.05f},
    {"WheelFR",
     PrimitiveMesh::Cylinder,
     kTyre,
     {{0.82f, 0.36f, 1.35f}, {0.f, 0.f, 90.f}, {0.72f, 0.14f, 0.72f}},
     {{0.5f, 1.72f, 0.f}, {0.f, 0.f, 90.f}, {0.38f, 0.16f, 0.38f}},
     0.05f},
    {"WheelRL",
     PrimitiveMesh::Cylinder,
     kTyre,
     {{-0.82f, 0.36f, -1.3f}, {0.f, 0.f, 90.f}, {0.72f, 0.14f, 0.72f}},
     {{-0.2f, 0.1f, 0.06f}, {90.f, 0.f, 0.f}, {0.3f, 0.06f, 0.42f}},
     0.1f},
    {"WheelRR",
     PrimitiveMesh::Cylinder,
     kTyre,
     {{0.82f, 0.36f, -1.3f}, {0.f, 0.f, 90.f}, {0.72f, 0.14f, 0.72f}},
     {{0.2f, 0.1f, 0.06f}, {90.f, 0.f, 0.f}, {0.3f, 0.06f, 0.42f}},
     0.1f},
    {"RedLamp",
     PrimitiveMesh::Box,
     kRed,
     {{-0.32f, 1.62f, -0.1f}, {}, {0.46f, 0.14f, 0.28f}},
     {{-0.12f, 2.2f, 0.f}, {}, {0.12f, 0.1f, 0.12f}},
     0.4f},
    {"BlueLamp",
     PrimitiveMesh::Box,
     kBlue,
     {{0.32f, 1.62f, -0.1f}, {}, {0.46f, 0.14f, 0.28f}},
     {{0.12f, 2.2f, 0.f}, {}, {0.12f, 0.1f, 0.12f}},
     0.4f},
};

}  // namespace

TransformationRobotModel buildTransformationRobotModel(sp::SceneObject& parent, int carIndex,
                                                       int robotIndex) {
  models::CarColors car = models::carColors(carIndex);
  models::RobotColors robot = models::robotColors(robotIndex);
  // The catalog robot affects only armour and visor. Panels with kPaint or kRoof keep the car's
  // colours in the robot shape too, so the torso has the body paint.
  sp::MaterialPtr mats[kMatCount] = {
      models::flatMaterial("CarPaint", car.body),
      models::flatMaterial("CarRoof", car.roof),
      models::flatMaterial("CarGlass", Vec4(0.12f, 0.16f, 0.22f, 1.f)),
      models::flatMaterial("CarTrim", Vec4(0.1f, 0.1f, 0.11f, 1.f)),
      models::flatMaterial("Tyre", Vec4(0.06f, 0.06f, 0.06f, 1.f)),
      models::flatMaterial("RobotArmour", robot.armour),
      models::glowMaterial("RedLamp", Vec4(1.f, 0.06f, 0.04f, 1.f)),
      models::glowMaterial("BlueLamp", Vec4(0.1f, 0.25f, 1.f, 1.f)),
      models::glowMaterial("RobotVisor", robot.visor),
  };
  sp::SceneObject& root = parent.createChild("TransformingParts");
  TransformationRobotModel m;
  m.animator = parent.getComponent<sp::Animator>();
  if (!m.animator)
    m.animator = &parent.addComponent<sp::Animator>(transformationAnimatorController());
  auto& pose = root.addComponent<TransformationPose>();
  pose.animator = m.animator;
  // Rows that name the same material index share one material object, for example the four tyres.
  for (const PartSpec& s : kParts) {
    sp::SceneObject& o = root.createChild(s.name);
    // No position or size is set on the new object here; both come from the pose entry filled
    // below.
    o.addComponent<sp::MeshRenderer>(s.mesh, mats[s.material]);
    TransformationPose::Part part;
    part.transform = &o.transform();
    part.car = s.car;
    part.robot = s.robot;
    part.delay = s.delay;
    pose.parts.push_back(part);
  }
  // This has to follow the loop, because it acts on the parts collected in the list. It puts them
  // at the start of the blend right away, before the animator has played anything.
  pose.setBlend(0.f);
  m.pose = &pose;
  return m;
}

}  // namespace scenes
