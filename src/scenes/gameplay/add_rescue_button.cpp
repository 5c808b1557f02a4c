#include "forms/player_manager.h"
#include "missions/mega_mission_manager.h"
#include "scenes/gameplay/gameplay_context.h"
#include "scenes/gameplay/hud_widgets.h"
#include "scenes/gameplay/mission_scene_parts.h"

namespace scenes::gameplay {

void RescueButtonSwitch::onUpdate() {
  auto* b = button.get();
  if (!b) return;
  bool rescue = false;
  if (auto* mega = MegaMissionManager::megaMission())
    for (auto& g : mega->missions)
      if (g && g->isActive && g->missionName == MissionName::MissionReach) rescue = true;
  // Touches the button only when its state has to change, not on every update.
  if (b->activeSelf() != rescue) b->setActive(rescue);
}

void addRescueButton(GameplayContext& ctx, sp::SceneObject& holder) {
  sp::SceneObject* car = nullptr;
  // Null entries are skipped, and the last match wins.
  for (sp::SceneObject* c : ctx.carControls)
    if (c && c->name() == "CarControls") car = c;
  if (!car) {
    sp::log::warn("Missions: no car controls; no RESCUE button");
    return;
  }
  auto& b = hud::button(*car, "RescueButton", "RESCUE", {-420.f, -60.f}, {140.f, 64.f},
                        sp::Vec4(0.9f, 0.3f, 0.1f, 1.f), [] {
                          if (auto* pm = PlayerManager::instance())
                            pm->TransformToHelicopterCarForRescue();
                        });
  b.object().setActive(false);
  holder.getOrAddComponent<RescueButtonSwitch>().button = &b.object();
}

}  // namespace scenes::gameplay
