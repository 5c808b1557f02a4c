/*
 * Builds the bike and its seated rider from primitive parts hung under one lean object, and hands
 * back pointers to that object and to the two wheel transforms. The robot index only picks the
 * rider's armour and visor colours; the bike's own colours are fixed. Forward is +z and heights
 * count from the ground, so tilting the lean object swings frame, wheels and rider together about
 * the ground line.
 */
#include "scenes/models/bike_model.h"

#include "scenes/models/model_parts.h"

namespace scenes {

using models::addPart;
using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// The returned pointers are borrowed from objects created under parent, so they must not be used
// once those objects are destroyed.
BikeModel buildBikeModel(sp::SceneObject& parent, int robotIndex) {
  models::RobotColors rc = models::robotColors(robotIndex);
  auto paint = models::flatMaterial("BikePaint", Vec4(0.95f, 0.95f, 0.97f, 1.f));
  auto blue = models::flatMaterial("BikeBlue", Vec4(0.1f, 0.2f, 0.7f, 1.f));
  auto dark = models::flatMaterial("BikeDark", Vec4(0.08f, 0.08f, 0.09f, 1.f));
  auto chrome = models::flatMaterial("BikeChrome", Vec4(0.75f, 0.76f, 0.8f, 1.f));
  auto armour = models::flatMaterial("RiderArmour", rc.armour);
  auto visor = models::glowMaterial("RiderVisor", rc.visor);

  BikeModel m;
  sp::SceneObject& lean = parent.createChild("LeanModel");
  m.leanModel = &lean;
  addPart(lean, "Frame", PrimitiveMesh::Box, Vec3(0.f, 0.62f, 0.f), Vec3(0.22f, 0.3f, 1.25f), blue);
  addPart(lean, "Tank", PrimitiveMesh::Box, Vec3(0.f, 0.86f, 0.25f), Vec3(0.34f, 0.24f, 0.55f),
          paint);
  addPart(lean, "Fairing", PrimitiveMesh::Box, Vec3(0.f, 0.95f, 0.62f), Vec3(0.5f, 0.36f, 0.16f),
          paint);
  addPart(lean, "Seat", PrimitiveMesh::Box, Vec3(0.f, 0.88f, -0.3f), Vec3(0.3f, 0.09f, 0.6f), dark);
  addPart(lean, "Engine", PrimitiveMesh::Box, Vec3(0.f, 0.42f, 0.05f), Vec3(0.3f, 0.28f, 0.45f),
          chrome);
  sp::SceneObject& fork = addPart(lean, "Fork", PrimitiveMesh::Cylinder, Vec3(0.f, 0.7f, 0.62f),
                                  Vec3(0.08f, 0.36f, 0.08f), chrome);
  // The tilt carries the fork's foot forward to the axle: 0.37 below its centre, at wheel height,
  // it has moved about 0.13 ahead, from z 0.62 to roughly 0.75, close to the wheel at 0.72.
  fork.transform().setLocalEulerAngles(Vec3(-20.f, 0.f, 0.f));
  addPart(lean, "Handlebar", PrimitiveMesh::Box, Vec3(0.f, 1.1f, 0.55f), Vec3(0.75f, 0.05f, 0.05f),
          dark);
  addPart(lean, "HeadLamp", PrimitiveMesh::Sphere, Vec3(0.f, 0.92f, 0.72f), Vec3(0.16f),
          models::glowMaterial("BikeHeadLamp", Vec4(1.f, 0.95f, 0.75f, 1.f)));
  addPart(lean, "RedLamp", PrimitiveMesh::Box, Vec3(-0.1f, 0.98f, -0.62f),
          Vec3(0.12f, 0.08f, 0.06f), models::glowMaterial("BikeRed", Vec4(1.f, 0.06f, 0.04f, 1.f)));
  addPart(lean, "BlueLamp", PrimitiveMesh::Box, Vec3(0.1f, 0.98f, -0.62f),
          Vec3(0.12f, 0.08f, 0.06f),
          models::glowMaterial("BikeBlueLamp", Vec4(0.1f, 0.25f, 1.f, 1.f)));
  // Each wheel's centre height equals its radius, 0.33, so the tyres just touch the ground; change
  // both numbers together.
  m.frontWheel =
      &models::addWheel(lean, "FrontWheel", Vec3(0.f, 0.33f, 0.72f), 0.33f, 0.14f, dark, chrome)
           .transform();
  m.rearWheel =
      &models::addWheel(lean, "RearWheel", Vec3(0.f, 0.33f, -0.68f), 0.33f, 0.16f, dark, chrome)
           .transform();

  // The rider leans forward to the bars.
  sp::SceneObject& rider = lean.createChild("Rider");
  // Rider parts are placed relative to this point, just above the seat's top at 0.925.
  rider.transform().setLocalPosition(Vec3(0.f, 0.95f, -0.3f));
  sp::SceneObject& torso = addPart(rider, "Torso", PrimitiveMesh::Box, Vec3(0.f, 0.3f, 0.08f),
                                   Vec3(0.46f, 0.55f, 0.3f), armour);
  torso.transform().setLocalEulerAngles(Vec3(25.f, 0.f, 0.f));
  sp::SceneObject& head = addPart(rider, "Head", PrimitiveMesh::Box, Vec3(0.f, 0.7f, 0.3f),
                                  Vec3(0.3f, 0.28f, 0.3f), armour);
  addPart(head, "Visor", PrimitiveMesh::Box, Vec3(0.f, 0.02f, 0.15f), Vec3(0.25f, 0.07f, 0.04f),
          visor);
  // One pass per side. The legs use 0.8 of the arm offset, 0.224, which puts their inner faces at
  // the seat's edge, 0.15 from the middle.
  for (float x : {-0.28f, 0.28f}) {
    sp::SceneObject& arm = addPart(rider, "Arm", PrimitiveMesh::Box, Vec3(x, 0.35f, 0.5f),
                                   Vec3(0.13f, 0.13f, 0.55f), armour);
    arm.transform().setLocalEulerAngles(Vec3(20.f, 0.f, 0.f));
    sp::SceneObject& leg = addPart(rider, "Leg", PrimitiveMesh::Box, Vec3(x * 0.8f, -0.05f, 0.25f),
                                   Vec3(0.15f, 0.15f, 0.55f), armour);
    leg.transform().setLocalEulerAngles(Vec3(30.f, 0.f, 0.f));
  }
  return m;
}

}  // namespace scenes
