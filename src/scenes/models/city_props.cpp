#include "city/scenery/destroyable_static_object.h"
#include "city/scenery/effect_timers.h"
#include "city/scenery/self_destruct.h"
#include "platform/audio/procedural_clips.h"
#include "platform/gfx/gfx.h"
#include "platform/physics/physics.h"
#include "scenes/models/city_life_models.h"

namespace scenes::models {

namespace {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

// The clips are generated on the first call and kept. The list is returned by value, so a prop can
// change its own list without touching the others.
std::vector<sp::ClipRef> crashClips() {
  static const std::vector<sp::ClipRef> clips = {sp::clips::explosion("crash_metal", 0.6f, 11),
                                                 sp::clips::explosion("crash_thud", 0.4f, 23),
                                                 sp::clips::click("crash_glass", 3200.f)};
  return clips;
}

// A piece that flies off: its own mesh and collider, on the debris layer.
sp::SceneObject& piece(sp::SceneObject& parent, const char* name, PrimitiveMesh mesh,
                       const Vec3& pos, const Vec3& size, const Vec4& c, int debrisLayer,
                       const Vec3& euler = Vec3(0.f)) {
  sp::SceneObject& p = part(parent, name, mesh, pos, size, c, euler);
  p.setLayer(debrisLayer);
  // No centre is passed, because the piece has its own transform at the middle of its shape. The
  // colliders in propBase need one, since there the mesh is offset from the root.
  p.addComponent<sp::BoxCollider>(size);
  return p;
}

// The parts every breakable prop has: its own mesh, the detail child first, the effect child,
// a kinematic body, a solid collider, a player trigger, a sound source and the component.
sp::SceneObject& propBase(sp::SceneObject& o, PrimitiveMesh mesh, const Vec3& size,
                          const Vec3& centre, const Vec4& c, int propLayer) {
  o.setLayer(propLayer);
  auto& r = o.addComponent<sp::MeshRenderer>(mesh, colour(c));
  // Offsetting the mesh rather than the object keeps the root's origin at ground level. The car's
  // body, 0.8 high around y = 0.7, spans 0.3 to 1.1.
  r.meshScale = size;
  r.meshOffset = centre;
  // Creation order fixes the child order: Detail is first, ActionEffect second, and the pieces
  // follow because callers add them after this function returns. Keep that order for anything that
  // finds children by position.
  sp::SceneObject& detail = o.createChild("Detail");
  sp::SceneObject& fx = o.createChild("ActionEffect");
  fx.transform().setLocalPosition(centre);
  auto& smoke = fx.addComponent<sp::ParticleSystem>();
  // The effect stays silent until something starts it, and then runs once.
  smoke.playOnAwake = false;
  smoke.looping = false;
  smoke.startColor = Vec4(0.3f, 0.3f, 0.3f, 1.f);
  // A kinematic body is not pushed by forces or contacts, so the prop stays put when hit until
  // code acts on it.
  sp::addRigidbody(o, 300.f, sp::BodyType::Kinematic);
  o.addComponent<sp::BoxCollider>(size, centre);
  // The trigger extends 0.6 past the solid box on each side and 0.3 above and below, so a player
  // enters it before touching the solid. For the car that is 3.0 x 1.4 x 5.4 around 1.8 x 0.8 x
  // 4.2.
  o.addComponent<sp::BoxCollider>(size + Vec3(1.2f, 0.6f, 1.2f), centre, true);
  o.addComponent<sp::AudioSource>();
  auto& d = o.addComponent<DestroyableStaticObject>();
  d.collisionClips = crashClips();
  return detail;
}

}  // namespace

sp::TemplateRef propTemplate(PropKind kind, int propLayer, int debrisLayer) {
  // The order must match the values of PropKind, as the kind is used directly as the index.
  const char* names[] = {"ParkedCar", "Barrel", "Kiosk"};
  return sp::makeTemplate(names[static_cast<int>(kind)], [=](sp::SceneObject& o) {
    switch (kind) {
      case PropKind::ParkedCar: {
        const Vec4 paint(0.45f, 0.15f, 0.55f, 1.f);
        sp::SceneObject& detail = propBase(o, PrimitiveMesh::Box, Vec3(1.8f, 0.8f, 4.2f),
                                           Vec3(0.f, 0.7f, 0.f), paint, propLayer);
        part(detail, "Cabin", PrimitiveMesh::Box, Vec3(0.f, 1.38f, -0.2f), Vec3(1.55f, 0.6f, 2.1f),
             Vec4(0.35f, 0.5f, 0.62f, 1.f));
        for (float s : {-1.f, 1.f})
          part(detail, "Light", PrimitiveMesh::Box, Vec3(s * 0.6f, 0.75f, 2.11f),
               Vec3(0.35f, 0.15f, 0.04f), Vec4(1.f, 0.97f, 0.8f, 1.f));
        const Vec4 tyre(0.08f, 0.08f, 0.08f, 1.f);
        // A quarter turn about z lays each wheel's axle along x. The centre height of 0.34 is half
        // the 0.68 diameter, so the tyres just touch the ground.
        for (float x : {-0.95f, 0.95f})
          for (float z : {-1.35f, 1.35f})
            piece(o, "Wheel", PrimitiveMesh::Cylinder, Vec3(x, 0.34f, z), Vec3(0.68f, 0.13f, 0.68f),
                  tyre, debrisLayer, Vec3(0.f, 0.f, 90.f));
        // At 0.08 thick around y = 1.14, the bonnet rests exactly on the body's top at 1.1.
        piece(o, "Bonnet", PrimitiveMesh::Box, Vec3(0.f, 1.14f, 1.45f), Vec3(1.6f, 0.08f, 1.1f),
              paint, debrisLayer);
        piece(o, "Bumper", PrimitiveMesh::Box, Vec3(0.f, 0.45f, 2.2f), Vec3(1.8f, 0.2f, 0.15f),
              Vec4(0.7f, 0.7f, 0.72f, 1.f), debrisLayer);
        break;
      }
      case PropKind::Barrel: {
        const Vec4 red(0.8f, 0.22f, 0.12f, 1.f);
        sp::SceneObject& detail = propBase(o, PrimitiveMesh::Cylinder, Vec3(0.8f, 0.6f, 0.8f),
                                           Vec3(0.f, 0.6f, 0.f), red, propLayer);
        for (float y : {0.3f, 0.9f})
          part(detail, "Ring", PrimitiveMesh::Cylinder, Vec3(0.f, y, 0.f),
               Vec3(0.84f, 0.04f, 0.84f), Vec4(0.2f, 0.2f, 0.2f, 1.f));
        part(detail, "Hazard", PrimitiveMesh::Box, Vec3(0.f, 0.6f, 0.41f), Vec3(0.3f, 0.3f, 0.02f),
             Vec4(1.f, 0.85f, 0.1f, 1.f), Vec3(0.f, 0.f, 45.f));
        // Scaling the colour also scales its alpha, so 0.2 is added back: 1 x 0.8 + 0.2 = 1, which
        // keeps the darker lid opaque.
        piece(o, "Lid", PrimitiveMesh::Cylinder, Vec3(0.f, 1.25f, 0.f), Vec3(0.8f, 0.04f, 0.8f),
              red * 0.8f + Vec4(0.f, 0.f, 0.f, 0.2f), debrisLayer);
        for (int i = 0; i < 3; ++i) {
          float a = 120.f * i;
          // Turns one offset about the vertical axis to space the staves evenly, and the same yaw
          // below makes each face outward. For i = 1 the angle is 120 and the stave lands near
          // (0.39, 0.6, -0.225).
          Vec3 at = sp::math::fromEuler(Vec3(0.f, a, 0.f)) * Vec3(0.f, 0.6f, 0.45f);
          piece(o, "Stave", PrimitiveMesh::Box, at, Vec3(0.35f, 1.1f, 0.06f), red, debrisLayer,
                Vec3(0.f, a, 0.f));
        }
        break;
      }
      case PropKind::Kiosk: {
        const Vec4 wood(0.62f, 0.45f, 0.28f, 1.f);
        sp::SceneObject& detail = propBase(o, PrimitiveMesh::Box, Vec3(2.4f, 1.1f, 1.6f),
                                           Vec3(0.f, 0.55f, 0.f), wood, propLayer);
        part(detail, "Sign", PrimitiveMesh::Box, Vec3(0.f, 2.75f, 0.85f), Vec3(1.8f, 0.4f, 0.06f),
             Vec4(0.15f, 0.35f, 0.8f, 1.f));
        for (float x : {-1.1f, 1.1f})
          part(detail, "Post", PrimitiveMesh::Cylinder, Vec3(x, 1.7f, 0.7f),
               Vec3(0.08f, 0.6f, 0.08f), Vec4(0.9f, 0.9f, 0.9f, 1.f));
        piece(o, "Awning", PrimitiveMesh::Box, Vec3(0.f, 2.35f, 0.3f), Vec3(2.7f, 0.08f, 1.6f),
              Vec4(0.9f, 0.2f, 0.2f, 1.f), debrisLayer, Vec3(12.f, 0.f, 0.f));
        const Vec4 goods[] = {
            {0.95f, 0.8f, 0.2f, 1.f}, {0.3f, 0.75f, 0.35f, 1.f}, {0.9f, 0.45f, 0.7f, 1.f}};
        // The crates stand at x = -0.7, 0 and 0.7. Their undersides are at 1.3 - 0.2 = 1.1, level
        // with the counter's top.
        for (int i = 0; i < 3; ++i)
          piece(o, "Crate", PrimitiveMesh::Box, Vec3(-0.7f + 0.7f * i, 1.3f, 0.f),
                Vec3(0.5f, 0.4f, 0.5f), goods[i], debrisLayer);
        break;
      }
    }
  });
}

sp::TemplateRef hideoutPropTemplate(int variant) {
  return sp::makeTemplate(
      variant % 2 ? "HideoutBarrels" : "HideoutCrates", [variant](sp::SceneObject& o) {
        const Vec4 c = variant % 2 ? Vec4(0.25f, 0.4f, 0.2f, 1.f) : Vec4(0.5f, 0.35f, 0.2f, 1.f);
        auto mesh = variant % 2 ? PrimitiveMesh::Cylinder : PrimitiveMesh::Box;
        part(o, "Lower", mesh, Vec3(0.f, 0.6f, 0.f), Vec3(1.2f, 0.6f, 1.2f), c);
        part(o, "Upper", mesh, Vec3(0.2f, 1.6f, 0.1f), Vec3(0.9f, 0.4f, 0.9f),
             c * 0.85f + Vec4(0.f, 0.f, 0.f, 0.15f));
        part(o, "Mark", PrimitiveMesh::Box, Vec3(0.f, 0.6f, 0.62f), Vec3(0.5f, 0.5f, 0.02f),
             Vec4(0.9f, 0.1f, 0.1f, 1.f));
        o.addComponent<sp::BoxCollider>(Vec3(1.2f, 2.f, 1.2f), Vec3(0.f, 1.f, 0.f));
        o.addComponent<sp::AudioSource>().setClip(sp::clips::explosion("hideout_blast", 1.2f, 5));
        auto& s = o.addComponent<SelfDestruct>();
        s.explosion = propExplosionTemplate();
      });
}

sp::TemplateRef propExplosionTemplate() {
  static const sp::TemplateRef t = sp::makeTemplate("Explosion", [](sp::SceneObject& o) {
    auto& fire = o.addComponent<sp::ParticleSystem>();
    fire.looping = false;
    fire.duration = 0.6f;
    fire.startColor = Vec4(1.f, 0.55f, 0.1f, 1.f);
    fire.startSize = 2.5f;
    fire.emissionRate = 60.f;
    o.addComponent<sp::Light>(sp::LightType::Point, Vec4(1.f, 0.6f, 0.2f, 1.f), 3.f, 12.f);
    part(o, "Fireball", PrimitiveMesh::Sphere, Vec3(0.f, 1.f, 0.f), Vec3(2.5f),
         Vec4(1.f, 0.6f, 0.15f, 1.f));
    o.addComponent<DestroyByTimeExtended>().lifeTime = 1.5f;
  });
  return t;
}

}  // namespace scenes::models
