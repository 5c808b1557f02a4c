#pragma once
// The level's enemies as scene content: soldiers, mech walkers, anti-aircraft turrets, the
// patrol car and the dragon templates, each a model with its behaviour, its health and death
// (CutMeshOnDeath) and its weapons.
#include <vector>

#include "combat/combat_content.h"
#include "platform/core/engine.h"

class MechEnemyAi;

namespace scenes::gameplay {

// A soldier standing at `at` facing `yaw` degrees; `legacy` plays clips instead of an animator.
sp::SceneObject& addSoldier(sp::SceneObject& parent, const sp::Vec3& at, float yaw, bool legacy,
                            const CombatTuning& tuning);
// A two-legged walker on a navigation agent.
MechEnemyAi& addMechWalker(sp::SceneObject& parent, const sp::Vec3& at, float yaw,
                           const CombatTuning& tuning);
// An anti-aircraft gun whose head aims and whose flak (a creature's launcher) reaches the sky.
MechEnemyAi& addTurret(sp::SceneObject& parent, const sp::Vec3& at, const CombatTuning& tuning);
// An armoured car driving a closed loop of way points.
sp::SceneObject& addPatrol(sp::Scene& scene, const std::vector<sp::Vec3>& loop,
                           const CombatTuning& tuning);
// The spawner's templates: dragons in two colours.
std::vector<sp::TemplateRef> dragonTemplates(const CombatTuning& tuning);

}  // namespace scenes::gameplay
