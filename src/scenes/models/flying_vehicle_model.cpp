/*
 * Builds the flying form by hanging jet pods, flames, a tail fin and hinged wings on the wheelless
 * police car shell, and supplies the states the wings play. The build function gives the wings
 * object an animator and a WingPose; the animator only advances through states, and WingPose turns
 * its progress into hinge angles. Everything added hangs from the shell's body, so moving that
 * body carries the whole vehicle.
 */
#include "scenes/models/flying_vehicle_model.h"

#include <memory>

#include "scenes/models/model_parts.h"
#include "scenes/models/model_poses.h"

namespace scenes {

using models::addPart;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// Built on the first call and then shared by every flying vehicle, so a change made through the
// returned pointer reaches all of them.
sp::AnimatorControllerPtr wingAnimatorController() {
  static const sp::AnimatorControllerPtr kController = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "Wings";
    c->addState("Closed", sp::AnimationClip{"Closed", 1.f, true, {}});
    // The event sits at the clip's end, 0.6 s in. Once the animator is off, WingPose holds its
    // last openness, so the animator has to be enabled again before "CloseWings" can move the
    // wings.
    c->addState("OpenWings",
                sp::AnimationClip{"OpenWings",
                                  kWingClip,
                                  false,
                                  {sp::AnimationEvent::call(kWingClip, "DisableAnimator")}});
    c->addState("CloseWings", sp::AnimationClip{"CloseWings", kWingClip, false, {}});
    c->defaultState = "Closed";
    return c;
  }();
  return kController;
}

FlyingVehicleModel buildFlyingVehicleModel(sp::SceneObject& parent, int carIndex) {
  FlyingVehicleModel m;
  m.shell = buildPoliceCarShell(parent, carIndex);
  models::CarColors c = models::carColors(carIndex);
  sp::SceneObject& body = *m.shell.body;
  auto metal = models::flatMaterial("JetMetal", Vec4(0.35f, 0.37f, 0.4f, 1.f));
  auto paint = models::flatMaterial("WingPaint", c.roof);
  auto stripe = models::flatMaterial("WingStripe", c.stripe);
  auto jet = models::glowMaterial("JetFlame", Vec4(0.35f, 0.7f, 1.f, 1.f));
  auto nos = models::glowMaterial("NosFlame", Vec4(1.f, 0.55f, 0.1f, 1.f));

  for (float x : {-0.62f, 0.62f}) {
    sp::SceneObject& pod = addPart(body, "JetPod", PrimitiveMesh::Cylinder, Vec3(x, -0.42f, -0.4f),
                                   Vec3(0.5f, 1.5f, 0.5f), metal);
    // The cylinder stands along y; a quarter turn about x lays the pod along the direction of
    // flight.
    pod.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
    sp::SceneObject& flame = addPart(body, "JetFlame", PrimitiveMesh::Sphere,
                                     Vec3(x, -0.42f, -3.5f + 0.2f), Vec3(0.36f, 0.36f, 0.7f), jet);
    m.jetFlames.push_back(&flame);
    sp::SceneObject& boost = addPart(body, "NosFlame", PrimitiveMesh::Sphere,
                                     Vec3(x, -0.42f, -3.9f + 0.2f), Vec3(0.42f, 0.42f, 1.5f), nos);
    // Boost flames start hidden and are reached through `nosFlames`; the jet flames above start
    // visible.
    boost.setActive(false);
    m.nosFlames.push_back(&boost);
  }
  addPart(body, "TailFin", PrimitiveMesh::Box, Vec3(0.f, 0.75f, -1.8f), Vec3(0.08f, 0.8f, 0.7f),
          paint);

  sp::SceneObject& wings = body.createChild("Wings");
  m.wings = &wings;
  wings.transform().setLocalPosition(Vec3(0.f, 0.05f, -0.3f));
  m.wingAnimator = &wings.addComponent<sp::Animator>(wingAnimatorController());
  auto& pose = wings.addComponent<models::WingPose>();
  pose.animator = m.wingAnimator;
  auto tip = models::glowMaterial("WingTip", Vec4(1.f, 1.f, 1.f, 1.f));
  for (int side : {-1, 1}) {
    float s = static_cast<float>(side);
    sp::SceneObject& pivot = wings.createChild(side < 0 ? "LeftWing" : "RightWing");
    // The hinge sits on the hull's side, half of its 1.7 width. The panel's centre is 1.25 further
    // out and its width 2.5, so its inner edge meets the hinge and the wing turns about its root,
    // with the lamp at the 2.5 tip.
    pivot.transform().setLocalPosition(Vec3(0.85f * s, 0.f, 0.f));
    addPart(pivot, "WingPanel", PrimitiveMesh::Box, Vec3(1.25f * s, 0.f, 0.f),
            Vec3(2.5f, 0.08f, 1.3f), paint);
    addPart(pivot, "WingStripe", PrimitiveMesh::Box, Vec3(1.25f * s, 0.05f, -0.2f),
            Vec3(2.3f, 0.02f, 0.25f), stripe);
    addPart(pivot, "WingTipLamp", PrimitiveMesh::Box, Vec3(2.5f * s, 0.f, 0.f),
            Vec3(0.1f, 0.12f, 0.3f), tip);
    (side < 0 ? pose.leftWing : pose.rightWing) = &pivot.transform();
  }
  return m;
}

}  // namespace scenes
