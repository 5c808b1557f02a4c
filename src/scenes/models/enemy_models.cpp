#include "scenes/models/enemy_models.h"

#include "scenes/models/effect_models.h"

#include "scenes/models/model_parts.h"

#include <cmath>

#include "platform/anim/animator_controller.h"

namespace scenes::models {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

namespace {

// A pivot object (no mesh) at `at`, for limbs that swing about it.
sp::SceneObject& pivot(sp::SceneObject& parent, std::string name, const Vec3& at) {
  sp::SceneObject& o = parent.createChild(std::move(name));
  o.transform().setLocalPosition(at);
  return o;
}

sp::SceneObject& flash(sp::SceneObject& parent, const Vec3& at, float size) {
  return buildMuzzleFlash(parent, at, size * 0.6f, true);
}

// Fallen pieces lying on the ground, shown when the enemy is cut apart.
sp::SceneObject& wreck(sp::SceneObject& parent, const Vec4& color, float scale) {
  sp::SceneObject& w = parent.createChild("CutBody");
  // The wreck is the body colour at 40 percent brightness. Alpha is set to 1 rather than scaled,
  // so it stays opaque.
  auto dark = flatMaterial("Wreck", Vec4(color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, 1.f));
  auto burn = glowMaterial("Embers", Vec4(1.f, 0.35f, 0.05f, 1.f));
  const Vec3 at[] = {
      {0.f, 0.15f, 0.f}, {0.6f, 0.1f, 0.4f}, {-0.5f, 0.12f, -0.3f}, {0.2f, 0.1f, -0.7f}};
  const Vec3 size[] = {
      {0.9f, 0.3f, 0.6f}, {0.4f, 0.2f, 0.7f}, {0.5f, 0.24f, 0.3f}, {0.3f, 0.2f, 0.3f}};
  // Offsets and sizes share one scale, so the pile keeps its proportions for any enemy. At the
  // mech's 2.2 the second piece lies at (1.32, 0.22, 0.88). Only the last piece glows.
  for (int i = 0; i < 4; ++i) {
    sp::SceneObject& p = addPart(w, "Piece", PrimitiveMesh::Box, at[i] * scale, size[i] * scale,
                                 i == 3 ? burn : dark);
    p.transform().setLocalEulerAngles(Vec3(10.f * i, 35.f * i, 15.f * (i % 2)));
  }
  w.setActive(false);
  return w;
}

}  // namespace

// ---- poses ----

void WalkerLegs::onPostUpdate() {
  sp::NavAgent* a = agent.get();
  // Vertical velocity is left out, so moving up or down does not add to the stride by itself.
  float speed = a ? std::hypot(a->velocity().x, a->velocity().z) : 0.f;
  float dt = engine().time().deltaTime();
  // The phase advances with distance, one full cycle per strideLength, so the feet keep pace with
  // the ground at any speed. At speed 2 with a stride of 1, half a second is one cycle. The 0.1
  // floor prevents division by zero.
  phase_ += dt * speed / std::max(0.1f, strideLength) * 2.f * sp::math::kPi;
  float amount = sp::math::clamp01(speed / std::max(0.1f, fullSpeed));
  // Ease back to standing when stopped.
  float want = maxAngle * amount * std::sin(phase_);
  // While moving, the angle follows the sine directly. Below 0.05 it returns to zero at 90 degrees
  // per second, so a leg stopped at 30 degrees needs a third of a second.
  angle_ = speed > 0.05f ? want : sp::math::moveTowards(angle_, 0.f, 90.f * dt);
  // Even and odd entries swing in opposition, so the list must alternate left and right, as the
  // builders fill it. Empty entries are skipped.
  for (std::size_t i = 0; i < legs.size(); ++i)
    if (sp::Transform* l = legs[i].get())
      l->setLocalEulerAngles(Vec3(i % 2 == 0 ? angle_ : -angle_, 0.f, 0.f));
  if (sp::Transform* b = body.get()) {
    // A negative bodyY_ means the rest height has not been recorded. It is taken before the bob is
    // first added, so the offset never builds up from frame to frame.
    if (bodyY_ < 0.f) bodyY_ = b->localPosition().y;
    Vec3 p = b->localPosition();
    // The absolute value gives two rises per cycle, one for each step. With amount at zero the
    // body is back at its rest height.
    p.y = bodyY_ + bobHeight * amount * std::abs(std::sin(phase_));
    b->setLocalPosition(p);
  }
}

void WingBeat::onPostUpdate() {
  // Accumulating the phase, rather than multiplying total time by the rate, lets beatsPerSecond
  // change without the wings jumping.
  phase_ += engine().time().deltaTime() * beatsPerSecond * 2.f * sp::math::kPi;
  angle_ = amplitude * std::sin(phase_);
  // The opposite signs mirror the wings, so they beat together: a positive angle lowers both tips.
  if (sp::Transform* l = leftWing.get()) l->setLocalEulerAngles(Vec3(0.f, 0.f, angle_));
  if (sp::Transform* r = rightWing.get()) r->setLocalEulerAngles(Vec3(0.f, 0.f, -angle_));
}

void HandReach::onCreate() {
  if (leftHand) leftRest_ = leftHand->position() - transform().position();
  if (rightHand) rightRest_ = rightHand->position() - transform().position();
}

void HandReach::onPostUpdate() {
  sp::Animator* a = animator.get();
  if (!a) return;
  auto place = [&](sp::Transform* hand, sp::IKGoal g) {
    if (!hand) return;
    float w = a->getIKPositionWeight(g);
    // With no weight the hand is left exactly where it is. This return also skips the rotation, so
    // a rotation weight has no effect unless the position weight is above zero.
    if (w <= 0.f) return;
    // The weight blends from the hand's present position to the goal: 0.5 goes halfway, 1 puts it
    // on the goal.
    hand->setPosition(sp::math::lerp(hand->position(), a->getIKPosition(g), w));
    if (a->getIKRotationWeight(g) > 0.f)
      hand->setRotation(
          sp::math::slerp(hand->rotation(), a->getIKRotation(g), a->getIKRotationWeight(g)));
  };
  place(leftHand.get(), sp::IKGoal::LeftHand);
  place(rightHand.get(), sp::IKGoal::RightHand);
}

// ---- soldier ----

SoldierModel buildSoldierModel(sp::SceneObject& parent, bool officer) {
  SoldierModel m;
  Vec4 cloth = officer ? Vec4(0.55f, 0.1f, 0.1f, 1.f) : Vec4(0.28f, 0.36f, 0.2f, 1.f);
  auto fatigues = flatMaterial("Fatigues", cloth);
  auto dark = flatMaterial("Boots", Vec4(0.12f, 0.1f, 0.08f, 1.f));
  auto skin = flatMaterial("Skin", Vec4(0.85f, 0.66f, 0.5f, 1.f));
  auto helmet = flatMaterial("Helmet", Vec4(0.2f, 0.26f, 0.15f, 1.f));
  auto metal = flatMaterial("Rifle", Vec4(0.15f, 0.15f, 0.17f, 1.f));
  auto visor = glowMaterial("Goggles", Vec4(0.2f, 0.8f, 1.f, 1.f));

  m.root = &parent.createChild("SoldierBody");
  // Everything that belongs to the living soldier goes under Figure. The wreck is attached to the
  // root instead, so hiding Figure does not hide it.
  sp::SceneObject& body = m.root->createChild("Figure");
  m.body = &body;
  sp::SceneObject& torso = addPart(body, "Torso", PrimitiveMesh::Capsule, Vec3(0.f, 1.2f, 0.f),
                                   Vec3(0.5f, 0.3f, 0.34f), fatigues);
  addPart(torso, "Belt", PrimitiveMesh::Box, Vec3(0.f, -0.3f, 0.f), Vec3(0.52f, 0.08f, 0.36f),
          dark);
  // The helmet and goggles are children of the head, so turning the head transform carries them
  // along.
  sp::SceneObject& head =
      addPart(body, "Head", PrimitiveMesh::Sphere, Vec3(0.f, 1.68f, 0.f), Vec3(0.3f), skin);
  addPart(head, "Helmet", PrimitiveMesh::Sphere, Vec3(0.f, 0.08f, -0.01f),
          Vec3(0.36f, 0.24f, 0.38f), helmet);
  addPart(head, "Goggles", PrimitiveMesh::Box, Vec3(0.f, 0.02f, 0.14f), Vec3(0.24f, 0.06f, 0.04f),
          visor);
  m.head = &head.transform();
  // Left comes first, giving legs[0] left and legs[1] right, the alternation WalkerLegs relies on.
  // The hip is at 0.85 and the boot's sole 0.85 below it, so the soldier stands on y = 0.
  for (int side : {-1, 1}) {
    sp::SceneObject& hip =
        pivot(body, side < 0 ? "LeftHip" : "RightHip", Vec3(0.12f * side, 0.85f, 0.f));
    addPart(hip, "Leg", PrimitiveMesh::Capsule, Vec3(0.f, -0.4f, 0.f), Vec3(0.17f, 0.22f, 0.17f),
            fatigues);
    addPart(hip, "Boot", PrimitiveMesh::Box, Vec3(0.f, -0.8f, 0.05f), Vec3(0.16f, 0.1f, 0.28f),
            dark);
    m.legs.push_back(&hip.transform());
  }
  // The rifle is held across the chest, pointing forward; the hands go to its grips.
  sp::SceneObject& rifle = addPart(body, "Rifle", PrimitiveMesh::Box, Vec3(0.1f, 1.25f, 0.4f),
                                   Vec3(0.07f, 0.1f, 0.75f), metal);
  addPart(rifle, "Magazine", PrimitiveMesh::Box, Vec3(0.f, -0.1f, 0.05f), Vec3(0.05f, 0.16f, 0.08f),
          metal);
  // The rifle's front face is at z = 0.375, so the muzzle at 0.42 lies just clear of the barrel.
  sp::SceneObject& tip = pivot(rifle, "Muzzle", Vec3(0.f, 0.02f, 0.42f));
  m.muzzle = &tip.transform();
  m.muzzleFlash = &flash(tip, Vec3(0.f, 0.f, 0.08f), 0.16f);
  // The grips are children of the rifle and follow it as it moves, which makes them usable as hand
  // targets.
  m.rightHandGrip = &pivot(rifle, "RightGrip", Vec3(0.f, -0.04f, -0.2f)).transform();
  m.leftHandGrip = &pivot(rifle, "LeftGrip", Vec3(0.f, -0.04f, 0.18f)).transform();
  for (int side : {-1, 1}) {
    sp::SceneObject& arm =
        addPart(body, side < 0 ? "LeftArm" : "RightArm", PrimitiveMesh::Capsule,
                Vec3(0.3f * side, 1.25f, 0.12f), Vec3(0.13f, 0.2f, 0.13f), fatigues);
    arm.transform().setLocalEulerAngles(Vec3(60.f, 0.f, 0.f));
    // The hands hang from the body, not the arms, so they can be moved to the grips without being
    // dragged by an arm. The left starts further forward, at z = 0.55, near the front grip at
    // 0.58.
    sp::SceneObject& hand =
        addPart(body, side < 0 ? "LeftHand" : "RightHand", PrimitiveMesh::Sphere,
                Vec3(0.2f * side, 1.2f, side < 0 ? 0.55f : 0.25f), Vec3(0.11f), skin);
    (side < 0 ? m.leftHand : m.rightHand) = &hand.transform();
  }
  m.bloodPoint = &pivot(body, "BloodPoint", Vec3(0.f, 1.3f, 0.1f)).transform();
  m.cut = &wreck(*m.root, cloth, 0.6f);
  return m;
}

// ---- mech ----

MechModel buildMechModel(sp::SceneObject& parent) {
  MechModel m;
  auto armour = flatMaterial("MechArmour", Vec4(0.42f, 0.44f, 0.4f, 1.f));
  auto trim = flatMaterial("MechTrim", Vec4(0.75f, 0.5f, 0.08f, 1.f));
  auto dark = flatMaterial("MechJoints", Vec4(0.12f, 0.12f, 0.13f, 1.f));
  auto eye = glowMaterial("MechEye", Vec4(1.f, 0.15f, 0.1f, 1.f));

  m.root = &parent.createChild("MechBody");
  sp::SceneObject& body = m.root->createChild("Frame");
  m.body = &body;
  // The hip is at 2.4 and the foot's underside 2.4 below it, so the mech stands on y = 0. As with
  // the soldier, the left leg is stored first.
  for (int side : {-1, 1}) {
    sp::SceneObject& hip =
        pivot(body, side < 0 ? "LeftHip" : "RightHip", Vec3(0.7f * side, 2.4f, 0.f));
    addPart(hip, "Thigh", PrimitiveMesh::Box, Vec3(0.f, -0.6f, 0.1f), Vec3(0.45f, 1.2f, 0.5f),
            armour);
    addPart(hip, "Knee", PrimitiveMesh::Sphere, Vec3(0.f, -1.2f, 0.15f), Vec3(0.5f), dark);
    addPart(hip, "Shin", PrimitiveMesh::Box, Vec3(0.f, -1.75f, -0.05f), Vec3(0.38f, 1.1f, 0.42f),
            armour);
    addPart(hip, "Foot", PrimitiveMesh::Box, Vec3(0.f, -2.3f, 0.15f), Vec3(0.6f, 0.2f, 1.f), dark);
    m.legs.push_back(&hip.transform());
  }
  // The hull, eye, cannons and flashes all hang from this pivot, so turning it aims them together
  // while the legs keep their own heading.
  sp::SceneObject& cockpit = pivot(body, "Cockpit", Vec3(0.f, 3.1f, 0.f));
  m.cockpit = &cockpit.transform();
  addPart(cockpit, "Hull", PrimitiveMesh::Box, Vec3(0.f), Vec3(1.9f, 1.2f, 1.6f), armour);
  addPart(cockpit, "Stripe", PrimitiveMesh::Box, Vec3(0.f, 0.35f, 0.f), Vec3(1.95f, 0.15f, 1.65f),
          trim);
  addPart(cockpit, "Eye", PrimitiveMesh::Box, Vec3(0.f, 0.1f, 0.81f), Vec3(1.f, 0.18f, 0.04f), eye);
  addPart(cockpit, "Antenna", PrimitiveMesh::Cylinder, Vec3(-0.6f, 0.9f, -0.4f),
          Vec3(0.05f, 0.3f, 0.05f), dark);
  for (int side : {-1, 1}) {
    sp::SceneObject& arm =
        pivot(cockpit, side < 0 ? "LeftCannon" : "RightCannon", Vec3(1.2f * side, -0.1f, 0.2f));
    addPart(arm, "Housing", PrimitiveMesh::Box, Vec3(0.f), Vec3(0.5f, 0.55f, 0.9f), trim);
    sp::SceneObject& barrel = addPart(arm, "Barrel", PrimitiveMesh::Cylinder, Vec3(0.f, 0.f, 0.9f),
                                      Vec3(0.22f, 0.45f, 0.22f), dark);
    barrel.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
    // In cockpit space the mouth is at z = 0.2 + 1.45 = 1.65. The flashes below are placed at
    // 1.75, just in front of it, so moving a cannon means moving its flash too.
    sp::SceneObject& mouth = pivot(arm, "CannonMouth", Vec3(0.f, 0.f, 1.45f));
    m.spawnPoints.push_back(&mouth.transform());
  }
  // One flash object covering both mouths, as the volley shows it.
  sp::SceneObject& flashes = cockpit.createChild("MuzzleFlash");
  for (int side : {-1, 1}) {
    sp::SceneObject& f = flash(flashes, Vec3(1.2f * side, -0.1f, 1.75f), 0.5f);
    // The individual flashes are switched on for good, leaving the parent's active state as the
    // single switch for the pair.
    f.setActive(true);
  }
  flashes.setActive(false);
  m.muzzleFlash = &flashes;
  m.cut = &wreck(*m.root, Vec4(0.42f, 0.44f, 0.4f, 1.f), 2.2f);
  return m;
}

// ---- turret ----

TurretModel buildTurretModel(sp::SceneObject& baseParent, sp::SceneObject& headParent) {
  TurretModel t;
  auto concrete = flatMaterial("TurretConcrete", Vec4(0.55f, 0.54f, 0.5f, 1.f));
  auto olive = flatMaterial("TurretPaint", Vec4(0.3f, 0.34f, 0.22f, 1.f));
  auto dark = flatMaterial("TurretBarrels", Vec4(0.1f, 0.1f, 0.11f, 1.f));
  // The base and head have separate parents, so the head can turn while the plinth stays still.
  t.base = &baseParent.createChild("TurretBase");
  addPart(*t.base, "Plinth", PrimitiveMesh::Cylinder, Vec3(0.f, 0.5f, 0.f), Vec3(3.f, 0.5f, 3.f),
          concrete);
  addPart(*t.base, "Ring", PrimitiveMesh::Cylinder, Vec3(0.f, 1.15f, 0.f), Vec3(1.8f, 0.15f, 1.8f),
          olive);
  t.head = &headParent.createChild("TurretHead");
  t.head->transform().setLocalPosition(Vec3(0.f, 2.f, 0.f));
  // The guns get their own node under the head because the wreck is also placed there: hiding Guns
  // leaves the head's transform and the wreck in use.
  sp::SceneObject& guns = t.head->createChild("Guns");
  t.body = &guns;
  addPart(guns, "Housing", PrimitiveMesh::Box, Vec3(0.f), Vec3(1.4f, 0.9f, 1.4f), olive);
  addPart(guns, "Shield", PrimitiveMesh::Box, Vec3(0.f, 0.1f, 0.75f), Vec3(1.6f, 1.f, 0.1f), olive);
  for (int side : {-1, 1}) {
    sp::SceneObject& b =
        addPart(guns, side < 0 ? "LeftBarrel" : "RightBarrel", PrimitiveMesh::Cylinder,
                Vec3(0.35f * side, 0.1f, 1.7f), Vec3(0.16f, 1.f, 0.16f), dark);
    b.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
    t.muzzles.push_back(&pivot(guns, "Muzzle", Vec3(0.35f * side, 0.1f, 2.75f)).transform());
  }
  sp::SceneObject& flashes = guns.createChild("MuzzleFlash");
  for (sp::Transform* mz : t.muzzles) {
    // The muzzle's local position can be reused because MuzzleFlash sits at the origin of Guns,
    // the muzzles' own parent. Each flash lands at z = 2.75 + 0.15 = 2.9.
    sp::SceneObject& f = flash(flashes, mz->localPosition() + Vec3(0.f, 0.f, 0.15f), 0.35f);
    f.setActive(true);
  }
  flashes.setActive(false);
  t.muzzleFlash = &flashes;
  t.cut = &wreck(*t.head, Vec4(0.3f, 0.34f, 0.22f, 1.f), 1.5f);
  return t;
}

// ---- dragon ----

DragonModel buildDragonModel(sp::SceneObject& parent, const Vec4& color) {
  DragonModel d;
  auto scales = flatMaterial("DragonScales", color);
  auto belly = flatMaterial("DragonBelly", Vec4(0.9f, 0.75f, 0.4f, 1.f));
  auto membrane =
      flatMaterial("DragonWing", Vec4(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.f));
  auto horn = flatMaterial("DragonHorn", Vec4(0.95f, 0.92f, 0.85f, 1.f));
  auto eye = glowMaterial("DragonEye", Vec4(1.f, 0.9f, 0.1f, 1.f));

  d.root = &parent.createChild("DragonBody");
  sp::SceneObject& body = d.root->createChild("Figure");
  d.body = &body;
  sp::SceneObject& torso =
      addPart(body, "Torso", PrimitiveMesh::Capsule, Vec3(0.f), Vec3(1.4f, 1.3f, 1.4f), scales);
  torso.transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  addPart(body, "Belly", PrimitiveMesh::Capsule, Vec3(0.f, -0.35f, 0.1f), Vec3(1.f, 1.1f, 0.9f),
          belly)
      .transform()
      .setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  sp::SceneObject& neck = addPart(body, "Neck", PrimitiveMesh::Capsule, Vec3(0.f, 0.6f, 2.f),
                                  Vec3(0.6f, 0.8f, 0.6f), scales);
  neck.transform().setLocalEulerAngles(Vec3(50.f, 0.f, 0.f));
  sp::SceneObject& head = addPart(body, "Head", PrimitiveMesh::Box, Vec3(0.f, 1.2f, 3.f),
                                  Vec3(0.8f, 0.6f, 1.2f), scales);
  addPart(head, "Jaw", PrimitiveMesh::Box, Vec3(0.f, -0.3f, 0.15f), Vec3(0.7f, 0.2f, 1.f), belly);
  for (int side : {-1, 1}) {
    addPart(head, "Eye", PrimitiveMesh::Sphere, Vec3(0.3f * side, 0.15f, 0.4f), Vec3(0.16f), eye);
    addPart(head, "Horn", PrimitiveMesh::Capsule, Vec3(0.25f * side, 0.45f, -0.4f),
            Vec3(0.1f, 0.25f, 0.1f), horn)
        .transform()
        .setLocalEulerAngles(Vec3(-40.f, 0.f, 0.f));
  }
  d.mouth = &pivot(head, "Mouth", Vec3(0.f, -0.15f, 0.75f)).transform();
  sp::SceneObject& tail = addPart(body, "Tail", PrimitiveMesh::Capsule, Vec3(0.f, 0.f, -2.6f),
                                  Vec3(0.45f, 1.4f, 0.45f), scales);
  tail.transform().setLocalEulerAngles(Vec3(80.f, 0.f, 0.f));
  addPart(body, "TailTip", PrimitiveMesh::Box, Vec3(0.f, 0.25f, -4.f), Vec3(0.1f, 0.6f, 0.6f), horn)
      .transform()
      .setLocalEulerAngles(Vec3(45.f, 0.f, 0.f));
  // Bat wings, the shape that says "dragon" from afar: a bony arm, three fingers fanning back
  // from its tip, and a membrane panel between each two with a scalloped trailing edge.
  for (int side : {-1, 1}) {
    sp::SceneObject& root =
        pivot(body, side < 0 ? "LeftWing" : "RightWing", Vec3(0.6f * side, 0.5f, 0.4f));
    addPart(root, "Arm", PrimitiveMesh::Box, Vec3(2.4f * side, 0.1f, 0.2f),
            Vec3(4.8f, 0.18f, 0.25f), scales);
    const float fingerX[] = {4.6f, 3.2f, 1.8f}, fingerLength[] = {3.2f, 3.4f, 2.8f},
                fingerTurn[] = {-35.f, -15.f, 5.f};
    for (int f = 0; f < 3; ++f) {
      float turn = fingerTurn[f] * static_cast<float>(side);
      float a = turn * 3.14159265f / 180.f, half = fingerLength[f] * 0.5f;
      Vec3 at(fingerX[f] * side - std::sin(a) * half, 0.1f, 0.2f - std::cos(a) * half);
      addPart(root, "Finger" + std::to_string(f), PrimitiveMesh::Box, at,
              Vec3(0.12f, 0.12f, fingerLength[f]), scales)
          .transform()
          .setLocalEulerAngles(Vec3(0.f, turn, 0.f));
      // The panel inboard of this finger, shorter at its trailing edge: the scallops.
      float inner = f < 2 ? fingerX[f + 1] : 0.4f;
      float w = fingerX[f] - inner, depth = fingerLength[f] * 0.8f;
      addPart(root, "Membrane" + std::to_string(f), PrimitiveMesh::Box,
              Vec3((inner + w * 0.5f) * side, 0.f, 0.2f - depth * 0.5f), Vec3(w, 0.06f, depth),
              membrane);
    }
    addPart(root, "Claw", PrimitiveMesh::Capsule, Vec3(4.8f * side, 0.1f, 0.2f),
            Vec3(0.12f, 0.2f, 0.12f), horn);
    (side < 0 ? d.leftWing : d.rightWing) = &root.transform();
  }
  // A ridge of spikes along the back and the neck.
  for (int i = 0; i < 6; ++i) {
    float z = 2.2f - 0.9f * static_cast<float>(i);
    addPart(body, "Spike" + std::to_string(i), PrimitiveMesh::Box,
            Vec3(0.f, 0.75f - 0.05f * static_cast<float>(i), z), Vec3(0.06f, 0.4f, 0.4f), horn)
        .transform()
        .setLocalEulerAngles(Vec3(45.f, 0.f, 0.f));
  }
  // Seen from far off the dragon is bigger than a car: the model at this scale (its collider
  // follows, in the enemy's template).
  d.root->transform().setLocalScale(Vec3(kDragonModelScale));
  for (int side : {-1, 1})
    addPart(body, "Foot", PrimitiveMesh::Box, Vec3(0.4f * side, -0.9f, -0.4f),
            Vec3(0.3f, 0.3f, 0.5f), belly);
  d.cut = &wreck(*d.root, color, 2.f);
  return d;
}

// ---- controllers ----

sp::AnimatorControllerPtr soldierAnimatorController() {
  // Built on first use and then shared, so changing the returned controller affects every soldier
  // using it.
  static sp::AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "Soldier";
    // These are plain booleans that stay set until cleared. With idle and walk both true, Idle and
    // Walk would each lead to the other, so whoever sets one should clear the rest.
    for (const char* p : {"idle", "walk", "shoot", "dead"})
      c->addParameter(p, sp::AnimatorParameterType::Bool);
    for (const char* s : {"Idle", "Walk", "Shoot", "Dead"})
      c->addState(s, sp::AnimationClip{s, 1.f, true, {}});
    auto to = [](const char* state, const char* param) {
      sp::AnimatorTransition t;
      t.to = state;
      t.conditions = {sp::AnimatorCondition::isTrue(param)};
      t.duration = 0.15f;
      return t;
    };
    c->addTransition("Idle", to("Walk", "walk")).addTransition("Idle", to("Shoot", "shoot"));
    c->addTransition("Walk", to("Idle", "idle")).addTransition("Walk", to("Shoot", "shoot"));
    c->addTransition("Shoot", to("Idle", "idle")).addTransition("Shoot", to("Walk", "walk"));
    // Dead can be entered from the three living states but has no way out, so clearing the flag
    // does not revive the soldier.
    for (const char* s : {"Idle", "Walk", "Shoot"}) c->addTransition(s, to("Dead", "dead"));
    c->defaultState = "Idle";
    return c;
  }();
  return shared;
}

sp::AnimatorControllerPtr dragonAnimatorController() {
  static sp::AnimatorControllerPtr shared = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "Dragon";
    c->addParameter("FIRE", sp::AnimatorParameterType::Trigger);
    c->addState("Fly", sp::AnimationClip{"Fly", 1.f, true, {}});
    c->addState("Fire", sp::AnimationClip{"Fire", 0.8f, false, {}});
    sp::AnimatorTransition fire;
    fire.to = "Fire";
    fire.conditions = {sp::AnimatorCondition::isTrue("FIRE")};
    // Fire hangs on the any-state list, so it needs no transition of its own from Fly.
    c->anyStateTransitions.push_back(fire);
    // The return needs no parameter: Fire does not loop, and when its 0.8 seconds end it blends
    // back to Fly.
    c->addTransitionAtEnd("Fire", "Fly", 0.1f);
    c->defaultState = "Fly";
    return c;
  }();
  return shared;
}

}  // namespace scenes::models
