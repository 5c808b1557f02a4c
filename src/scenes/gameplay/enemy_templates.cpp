#include "scenes/gameplay/enemy_templates.h"

#include "scenes/models/effect_models.h"

#include "combat/enemies/cut_mesh_on_death.h"
#include "combat/enemies/despawn_ai_if_out_of_range.h"
#include "level/manager/game_layers.h"
#include "platform/gfx/gfx.h"
#include "platform/nav/nav_agent.h"
#include "platform/packages/creature_ai.h"
#include "platform/packages/minimap.h"
#include "platform/physics/physics.h"
#include "scenes/gameplay/city_builder.h"

namespace scenes::gameplay {

namespace {

using sp::Vec3;
using sp::Vec4;

// The sizes in robotBody, wreck and makeRobot are written for scale 1 and multiplied by this
// scale, so a bigger enemy needs no geometry of its own: at 1.6 the collider height of 2.3 becomes
// 3.68.
struct RobotLook {
  float scale = 1.f;
  Vec4 body;
  Vec4 trim;
  Vec4 eye;
};

void templatePart(sp::SceneObject& parent, const char* name, sp::PrimitiveMesh mesh, const Vec3& at,
                  const Vec3& size, const Vec4& color) {
  auto& o = parent.createChild(name);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<sp::MeshRenderer>(mesh, std::make_shared<sp::Material>(name, color));
  r.meshScale = size;
}

// A walking robot of primitives, feet at the origin, facing +z.
void robotBody(sp::SceneObject& body, const RobotLook& l) {
  const float s = l.scale;
  templatePart(body, "LegLeft", sp::PrimitiveMesh::Box, Vec3{-0.28f, 0.5f, 0.f} * s,
               Vec3{0.3f, 1.f, 0.35f} * s, l.trim);
  templatePart(body, "LegRight", sp::PrimitiveMesh::Box, Vec3{0.28f, 0.5f, 0.f} * s,
               Vec3{0.3f, 1.f, 0.35f} * s, l.trim);
  templatePart(body, "Torso", sp::PrimitiveMesh::Box, Vec3{0.f, 1.35f, 0.f} * s,
               Vec3{0.95f, 0.8f, 0.55f} * s, l.body);
  templatePart(body, "Chest", sp::PrimitiveMesh::Box, Vec3{0.f, 1.4f, 0.29f} * s,
               Vec3{0.5f, 0.3f, 0.05f} * s, l.eye);
  templatePart(body, "ArmLeft", sp::PrimitiveMesh::Capsule, Vec3{-0.62f, 1.3f, 0.f} * s,
               Vec3{0.25f, 0.9f, 0.25f} * s, l.trim);
  templatePart(body, "ArmRight", sp::PrimitiveMesh::Capsule, Vec3{0.62f, 1.3f, 0.f} * s,
               Vec3{0.25f, 0.9f, 0.25f} * s, l.trim);
  templatePart(body, "Gun", sp::PrimitiveMesh::Cylinder, Vec3{0.62f, 1.1f, 0.35f} * s,
               Vec3{0.15f, 0.5f, 0.15f} * s, Vec4(0.1f, 0.1f, 0.1f, 1.f));
  templatePart(body, "Head", sp::PrimitiveMesh::Box, Vec3{0.f, 2.f, 0.f} * s,
               Vec3{0.45f, 0.4f, 0.45f} * s, l.body);
  templatePart(body, "Visor", sp::PrimitiveMesh::Box, Vec3{0.f, 2.03f, 0.23f} * s,
               Vec3{0.36f, 0.1f, 0.03f} * s, l.eye);
}

// The cut-apart body left at death: the same colours, scattered low.
void templateWreck(sp::SceneObject& cut, const RobotLook& l) {
  const float s = l.scale;
  templatePart(cut, "Torso", sp::PrimitiveMesh::Box, Vec3{0.2f, 0.3f, 0.1f} * s,
               Vec3{0.95f, 0.55f, 0.8f} * s, l.body);
  templatePart(cut, "Head", sp::PrimitiveMesh::Box, Vec3{-0.7f, 0.2f, 0.5f} * s,
               Vec3{0.45f, 0.4f, 0.45f} * s, l.body);
  templatePart(cut, "Leg", sp::PrimitiveMesh::Box, Vec3{0.6f, 0.15f, -0.6f} * s,
               Vec3{1.f, 0.3f, 0.35f} * s, l.trim);
}

// `points`: what its death pays, 0 for the rule by kind.
sp::TemplateRef makeRobot(const std::string& name, const RobotLook& look, int health, float speed,
                          int attack, int points = 0) {
  return sp::makeTemplate(name, [=](sp::SceneObject& o) {
    o.setTag("Enemy");
    o.setLayer(layers::kEnemy);
    const float s = look.scale;
    o.addComponent<sp::BoxCollider>(Vec3{1.1f, 2.3f, 0.8f} * s, Vec3{0.f, 1.15f, 0.f} * s);
    auto& agent = o.addComponent<sp::NavAgent>();
    agent.radius = 0.5f * s;
    agent.height = 2.2f * s;
    agent.speed = speed;
    auto& creature = o.addComponent<sp::CreatureAI>();
    creature.currentHealth = creature.startHealth = health;
    creature.attackDamage = attack;
    creature.targetTag = "Player";
    creature.confidence = sp::Confidence::Brave;
    creature.behaviour = sp::CreatureBehaviour::Aggressive;
    creature.runSpeed = speed;
    creature.detectRange = 45.f;
    creature.loseTargetRange = 90.f;
    creature.attackRange = 2.5f * s;
    auto& body = o.createChild("Body");
    robotBody(body, look);
    auto& cut = o.createChild("CutBody");
    templateWreck(cut, look);
    cut.setActive(false);
    auto& cmod = o.addComponent<CutMeshOnDeath>();
    cmod.enemyType = EnemyType::ROBOT;
    cmod.rrAIType = RRAI_Type::CREATURE;
    cmod.isMech = true;  // the creature's health counts
    cmod.currentHealth = static_cast<float>(health);
    cmod.points = points;
    cmod.objectToDisable = &body;
    cmod.objectToCut = &cut;
    cmod.particlesOffset = Vec3{0.f, 1.f, 0.f};
    models::addEnemyHealthBar(o, 2.7f * s, 1.2f * s);
    models::addBlobShadow(o, 0.8f * s);
    o.addComponent<DespawnAIIfOutOfRange>().enemyType = EnemyType::ROBOT;
    auto& marker = o.addComponent<sp::MinimapMarker>();
    marker.color = Vec4(1.f, 0.2f, 0.2f, 1.f);
  });
}

}  // namespace

sp::TemplateRef enemyTemplate(const std::string& kind) {
  static const sp::TemplateRef robot =
      makeRobot("EnemyRobot",
                {1.f, Vec4(0.55f, 0.12f, 0.12f, 1.f), Vec4(0.25f, 0.25f, 0.28f, 1.f),
                 Vec4(1.f, 0.5f, 0.1f, 1.f)},
                100, 4.5f, 20);
  static const sp::TemplateRef mech =
      makeRobot("EnemyMech",
                {1.6f, Vec4(0.3f, 0.32f, 0.2f, 1.f), Vec4(0.15f, 0.15f, 0.15f, 1.f),
                 Vec4(1.f, 0.1f, 0.1f, 1.f)},
                250, 3.5f, 40, 500);
  if (kind == "robot") return robot;
  if (kind == "mech") return mech;
  sp::log::warn("Level data: unknown enemy kind \"", kind, "\" skipped");
  return nullptr;
}

}  // namespace scenes::gameplay
