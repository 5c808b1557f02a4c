#include <array>
#include <memory>

#include "city/people/civilian_ai_controller.h"
#include "city/people/npc.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/gfx/gfx.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/creature_ai.h"
#include "platform/physics/physics.h"
#include "scenes/models/city_life_models.h"
#include "scenes/models/effect_models.h"

namespace scenes::models {

namespace {

using sp::PrimitiveMesh;
using sp::Vec3;
using sp::Vec4;

const std::array<Palette, 6> kCivilians = {{
    // No red shirts: red is the enemy robots' colour.
    {{0.92f, 0.92f, 0.86f, 1.f}, {0.2f, 0.25f, 0.45f, 1.f}, {0.95f, 0.78f, 0.62f, 1.f}},
    {{0.3f, 0.65f, 0.9f, 1.f}, {0.3f, 0.3f, 0.3f, 1.f}, {0.6f, 0.42f, 0.3f, 1.f}},
    {{0.95f, 0.85f, 0.3f, 1.f}, {0.35f, 0.22f, 0.15f, 1.f}, {0.9f, 0.7f, 0.55f, 1.f}},
    {{0.4f, 0.8f, 0.45f, 1.f}, {0.15f, 0.15f, 0.2f, 1.f}, {0.45f, 0.3f, 0.2f, 1.f}},
    {{0.85f, 0.5f, 0.85f, 1.f}, {0.5f, 0.5f, 0.55f, 1.f}, {0.98f, 0.82f, 0.7f, 1.f}},
    {{1.f, 0.6f, 0.2f, 1.f}, {0.1f, 0.3f, 0.35f, 1.f}, {0.7f, 0.5f, 0.38f, 1.f}},
}};
const Palette kGangster{
    {0.12f, 0.12f, 0.14f, 1.f}, {0.08f, 0.08f, 0.1f, 1.f}, {0.8f, 0.62f, 0.5f, 1.f}};

// Walk, surrender (hands up) and death, driven by "isSur" and "isDead".
sp::AnimatorControllerPtr figureController() {
  // Built once on the first call and then shared by every figure, which is why it is handed out as
  // const.
  static const auto ctrl = [] {
    auto c = std::make_shared<sp::AnimatorController>();
    c->name = "Figure";
    c->addParameter("isSur", sp::AnimatorParameterType::Bool);
    c->addParameter("isDead", sp::AnimatorParameterType::Trigger);
    c->addState("Walk", {"Walk", 1.f, true, {}});
    c->addState("Surrender", {"Surrender", 1.f, true, {}});
    c->addState("Dead", {"Dead", 1.f, false, {}});
    // Death can interrupt any state, and no transition leads out of "Dead". Nor does one lead from
    // "Surrender" back to "Walk".
    c->addAnyStateTransition({"Dead", {sp::AnimatorCondition::isTrue("isDead")}});
    c->addTransition("Walk", {"Surrender", {sp::AnimatorCondition::isTrue("isSur")}});
    return std::shared_ptr<const sp::AnimatorController>(c);
  }();
  return ctrl;
}

// A limb hanging from a joint: the joint turns, the mesh hangs below it.
void limb(sp::SceneObject& body, const char* name, const Vec3& joint, float length, float width,
          const Vec4& c) {
  // The object sits at the joint and only the mesh is shifted, so turning the object swings the
  // limb from its top end. For a leg of 0.85 the mesh centre lies 0.425 below the joint; the
  // halved scale fits a capsule mesh two units tall.
  sp::SceneObject& o = body.createChild(name);
  o.transform().setLocalPosition(joint);
  auto& r = o.addComponent<sp::MeshRenderer>(PrimitiveMesh::Capsule, colour(c));
  r.meshScale = Vec3(width, length * 0.5f, width);
  r.meshOffset = Vec3(0.f, -length * 0.5f, 0.f);
}

void buildFigure(sp::SceneObject& o, const Palette& p, bool gangster, bool gun) {
  sp::SceneObject& body = o.createChild("Body");
  // The hip height equals the leg length, 0.85, so the feet end at the figure's origin on the
  // ground.
  limb(body, "LegL", Vec3(-0.12f, 0.85f, 0.f), 0.85f, 0.2f, p.trousers);
  limb(body, "LegR", Vec3(0.12f, 0.85f, 0.f), 0.85f, 0.2f, p.trousers);
  part(body, "Torso", PrimitiveMesh::Box, Vec3(0.f, 1.17f, 0.f), Vec3(0.46f, 0.62f, 0.26f),
       p.shirt);
  // An offset of 0.31 leaves the arm, 0.075 in half width, just clear of the torso's side at 0.23.
  limb(body, "ArmL", Vec3(-0.31f, 1.44f, 0.f), 0.62f, 0.15f, p.shirt);
  limb(body, "ArmR", Vec3(0.31f, 1.44f, 0.f), 0.62f, 0.15f, p.shirt);
  part(body, "Head", PrimitiveMesh::Sphere, Vec3(0.f, 1.66f, 0.f), Vec3(0.3f), p.skin);
  if (gangster) {
    part(body, "Cap", PrimitiveMesh::Cylinder, Vec3(0.f, 1.8f, 0.f), Vec3(0.32f, 0.04f, 0.32f),
         Vec4(0.7f, 0.1f, 0.1f, 1.f));
    // The weapon is a child of the arm, placed 0.62 down, the arm's length, so it stays at the
    // hand while the arm swings or goes up.
    if (sp::SceneObject* arm = body.findChild("ArmR")) {
      const Vec4 metal(0.25f, 0.25f, 0.28f, 1.f);
      if (gun)
        part(*arm, "Gun", PrimitiveMesh::Box, Vec3(0.f, -0.62f, 0.15f), Vec3(0.07f, 0.12f, 0.4f),
             metal);
      else
        part(*arm, "Bat", PrimitiveMesh::Cylinder, Vec3(0.f, -0.62f, 0.3f),
             Vec3(0.06f, 0.35f, 0.06f), Vec4(0.55f, 0.38f, 0.2f, 1.f), Vec3(90.f, 0.f, 0.f));
    }
  }
}

}  // namespace

sp::TemplateRef personTemplate(PersonKind kind, int variant) {
  bool gangster = kind != PersonKind::Civilian;
  const Palette& p =
      gangster ? kGangster : kCivilians[static_cast<std::size_t>(variant) % kCivilians.size()];
  const char* name = kind == PersonKind::Civilian        ? "Civilian"
                     : kind == PersonKind::GangsterShoot ? "GangsterShooter"
                                                         : "GangsterBrawler";
  return sp::makeTemplate(name, [kind, gangster, p](sp::SceneObject& o) {
    buildFigure(o, p, gangster, kind == PersonKind::GangsterShoot);
    addBlobShadow(o, 0.45f);
    o.addComponent<sp::CapsuleCollider>(0.3f, 1.8f, Vec3(0.f, 0.9f, 0.f));
    // The trigger that hears melee swings.
    o.addComponent<sp::SphereCollider>(0.6f, Vec3(0.f, 1.f, 0.f), true);
    auto& agent = o.addComponent<sp::NavAgent>();
    agent.radius = 0.35f;
    agent.speed = 2.f;
    o.addComponent<sp::Animator>(figureController());
    o.addComponent<sp::AudioSource>();
    auto& ai = o.addComponent<sp::CreatureAI>();
    ai.confidence = sp::Confidence::Brave;
    ai.behaviour = sp::CreatureBehaviour::Cautious;
    ai.wanderRadius = 10.f;
    ai.wanderPause = 3.f;
    ai.walkSpeed = 1.4f;
    ai.runSpeed = 4.5f;
    ai.attackDamage = kind == PersonKind::GangsterShoot ? 4 : 6;
    ai.attackRange = kind == PersonKind::GangsterShoot ? 12.f : 2.f;
    auto& civ = o.addComponent<CivilianAiController>();
    civ.health = 100;
    auto& npc = o.addComponent<NPC>();
    npc.attackType = kind == PersonKind::Civilian        ? NPC::ATTACKTYPE::NONE
                     : kind == PersonKind::GangsterShoot ? NPC::ATTACKTYPE::SHOOT
                                                         : NPC::ATTACKTYPE::MELEE;
    npc.waitBeforeNextAttack = kind == PersonKind::GangsterShoot ? 1.2f : 1.5f;
    o.addComponent<FigurePose>();
  });
}

}  // namespace scenes::models
